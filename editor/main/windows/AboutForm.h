#pragma once
// The About window: the product's name, a logo and the editor library's
// version. It fades toward its top-left corner every time it closes.
#include <QDialog>

class QLabel;

class AboutForm : public QDialog {
public:
    explicit AboutForm(QWidget* parent = nullptr);

    // Shrinks window toward corner ("TL", "TR", "BL", "BR"; anything else is
    // "TL") in 99 steps, then closes it.
    static void FadeScreen(QWidget* window, const QString& corner);

    void done(int result) override;

    QLabel* Label1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* lblVersion = nullptr;

private:
    void Form_Load();
    // The 99 steps alone.
    static void Shrink(QWidget* window, const QString& corner);

    bool faded_ = false;
};
