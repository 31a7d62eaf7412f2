// A parameter edited in the dialog as a person does it, saved through the
// device library and loaded again: the dialog shows what was applied.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <memory>

#include "ParamsDialogs.h"
#include "PropFixture.h"
#include "PropForm.h"
#include "model/DeviceList.h"
#include "model/DevicePreparation.h"
#include "model/InstanceMarks.h"
#include "model/Stelvar.h"

namespace params::testing {
namespace {

class PropRoundTripTest : public PropTest {
protected:
    void SetUp() override {
        PropTest::SetUp();
        qtkit::ScriptedPrompter::SetFailureHook([](const std::string& m) { ADD_FAILURE() << m; });
        library = tmp.path() + QStringLiteral("/library");
        const QString work = tmp.path() + QStringLiteral("/work");
        ASSERT_TRUE(QDir().mkpath(library));
        ASSERT_TRUE(QDir().mkpath(work));
        model::gDirPath = library.toStdU16String();
        model::gWorkDirPath = work.toStdU16String();
    }
    void TearDown() override {
        model::gDirPath.clear();
        model::gWorkDirPath.clear();
        qtkit::ScriptedPrompter::SetFailureHook({});
        PropTest::TearDown();
    }
    static void Retype(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    QString library;
};

TEST_F(PropRoundTripTest, AppliedParameterComesBackAfterSaveAndLoad) {
    const int slot = Add(5);
    SetSteps(slot, {{0, 127, false, false, u"Low"}, {128, 255, false, false, u"High"}});
    OpenOn(slot);

    // The configuration page opens the dialog and waits; the user works in it.
    bool worked = false;
    QTimer::singleShot(0, [&] {
        auto* f = dynamic_cast<PropForm*>(model::gPropForm);
        ASSERT_NE(f, nullptr);
        f->ComboParResoulution->setFocus();
        QTest::keyClick(f->ComboParResoulution, Qt::Key_Down); // "16 bit"
        Retype(f->Txt16, QStringLiteral("7"));
        f->StepGrid->setFocus();
        f->SetCurrentStepCell(2, kColMin);
        QTest::keyClicks(f->StepGrid, QStringLiteral("4"));
        QTest::keyClicks(f->GridText, QStringLiteral("0000"));
        QTest::keyClick(f->GridText, Qt::Key_Return);
        Retype(f->TxtHome, QStringLiteral("4660"));
        QTest::mouseClick(f->CmdApply, Qt::LeftButton);
        worked = f->OkToSave;
        QTest::mouseClick(f->CmdOk, Qt::LeftButton);
        if (f->isVisible()) f->reject();
    });
    ShowPropForm(nullptr);
    ASSERT_TRUE(worked) << ::testing::PrintToString(prompter.MessageTexts().size());
    EXPECT_EQ(model::gPropForm, nullptr);
    EXPECT_EQ(Off(slot).Fine, 6);
    EXPECT_EQ(Cell(6), 256 + slot);

    // Saved, and the editor started again.
    SaveAndLoadAgain();
    const int loaded = SlotOfType(model::testing::kDimmer);
    ASSERT_GE(loaded, 0);
    OpenOn(loaded);
    PropForm again;
    EXPECT_EQ(again.ComboParResoulution->currentText(), QStringLiteral("16 bit"));
    EXPECT_EQ(again.Txt16->text(), QStringLiteral("7"));
    EXPECT_EQ(again.TxtHome->text(), QStringLiteral("4660"));
    EXPECT_EQ(again.WorkMode(), kDecimal16);
    ASSERT_EQ(again.StepRows(), 3);
    EXPECT_EQ(again.StepCellText(2, kColMin), QStringLiteral("40000"));
    EXPECT_EQ(again.StepCellText(2, kColMax), QStringLiteral("65535"));
    EXPECT_EQ(again.StepCellText(1, kColMax), QStringLiteral("32639")) << "the untouched step: 127 x 257";
    EXPECT_EQ(Cell(6), 256 + loaded);
    EXPECT_TRUE(Reports().empty());
}

} // namespace
} // namespace params::testing
