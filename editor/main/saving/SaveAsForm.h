#pragma once
// "Save In...": the modal dialog in which the user picks the folder and the
// family file type of a Save In. Its rules are SaveAsRules; the window fills
// itself from them and hands them the user's input. The results stay in
// gSaveAsOk, gSaveAsFolder and gCreationType after the dialog is gone.
#include <QDialog>
#include <QString>
#include <QVariant>
#include <cstdint>

#include "saving/SaveAsRules.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class SaveAsForm : public QDialog {
public:
    explicit SaveAsForm(QWidget* owner);

    // Deletes the folder with all its contents, read-only files included.
    // No handler of its own.
    static void DelAll(const QVariant& DirtoDelete);
    void ChangeCreationType(std::int32_t type);

    // ---- Handlers ----
    void Form_Load();
    void facetButton2_Click();
    void CancelButton_Click();
    void facetButtonCreateTypeTalvek_Click();
    void facetButtonCreateTypeOrvalis_Click();
    void CommandSelectFolder_Click();
    void Drive1_Change();
    void facetButton3_Click();
    void facetButton4_Click();

    // The folder Dir1 holds.
    const QString& Dir1Path() const { return dir1Path_; }

    // ---- Controls ----
    QLineEdit* TextCurrentDirectory = nullptr;
    QPushButton* CommandSelectFolder = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* Drive1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* facetButtonCreateTypeTalvek = nullptr;
    QPushButton* facetButtonCreateTypeOrvalis = nullptr;
    QPushButton* facetButton2 = nullptr;
    QPushButton* CancelButton = nullptr;
    QGroupBox* Frame2 = nullptr;
    QPushButton* facetButton3 = nullptr;
    QPushButton* facetButton4 = nullptr;
    QListWidget* Dir1 = nullptr;
    QLabel* Label2 = nullptr;

private:
    void Build();
    void Connect();
    void FillDrives();
    // Dir1 shows folder and its sub-folders; false when it cannot be read.
    bool SetDir1(const QString& folder);
    void RefreshDir1();

    SaveAsRules rules_;
    QString dir1Path_;
    bool loading_ = false;
};
