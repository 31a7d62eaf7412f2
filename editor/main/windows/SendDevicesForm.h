#pragma once
// The dialog that sends the IDs of chosen devices to the console's real-time
// part. It lists the devices once, when it opens, and stays open after each send.
#include <QDialog>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

class SendDevicesForm : public QDialog {
public:
    explicit SendDevicesForm(QWidget* parent = nullptr);

    void BtnSelectAll_Click();
    void BtnSend_Click();
    void BtnOK_Click();

    QLabel* Label1 = nullptr;
    QFrame* PictureSelectDevice = nullptr;
    QListWidget* ListSelectDevices = nullptr;
    QPushButton* BtnSelectAll = nullptr;
    QPushButton* BtnSend = nullptr;
    QPushButton* BtnOK = nullptr;

private:
    void Form_Load();
    // Send acts on a selection only.
    void UpdateSendButton();
};
