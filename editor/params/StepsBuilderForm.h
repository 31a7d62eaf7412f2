#pragma once
// The steps generator ("Steps Generator"): a run of steps dividing a value
// range, written into the parameter dialog's steps table. A thin view over
// the rules of StepsGenerator.h.
#include <QDialog>

#include "StepsGenerator.h"

class QLineEdit;
class QPushButton;

namespace params {

class PropForm;

class StepsBuilderForm : public QDialog {
public:
    // Builds the window over the dialog whose table it fills, and runs Form_Load.
    explicit StepsBuilderForm(PropForm& owner);

    QLineEdit* NumTxt = nullptr;
    QLineEdit* NameTxt = nullptr;
    QLineEdit* Text1 = nullptr; // "Discreet"
    QLineEdit* Text2 = nullptr; // "Stopper"
    QLineEdit* MinText = nullptr;
    QLineEdit* MaxText = nullptr;
    QPushButton* BuildNewStepButton = nullptr;
    QPushButton* Command1 = nullptr;

    // True when the count, From and To are filled.
    bool ConfirmFields() const;

    void BuildNewStepButton_Click();
    void Command1_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ConnectControls();
    void Form_Load();
    static void Toggle(QLineEdit* box);
    GeneratorInput Input() const;
    // The display mode whose numbers the table holds.
    int ValueMode() const;
    // Shows a refused command's box and puts the focus where it says.
    void ShowStop(const GeneratorStop& stop);

    PropForm& owner_;
};

} // namespace params
