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

// Edits a parameter through the dialog, writes it to a library in a temporary folder, loads it
// back and compares what a new dialog shows. The fixture points the global library and work paths
// at that folder before a test and clears them afterwards, so runs do not share files. After a
// reload the slot must be looked up again by device type, since its number may differ. One case
// runs the dialog through ShowPropForm, the other owns the form directly.
class PropRoundTripTest : public PropTest {
protected:
    void SetUp() override {
        PropTest::SetUp();
        // Turns a failure reported by the prompter into a test failure. TearDown removes the hook
        // again because it is static and would outlive the test.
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
    // Selecting the old text first makes the typed text replace it instead of being added to it.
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
    // ShowPropForm returns only when the dialog closes, so the user's work is queued beforehand
    // and runs in the dialog's event loop.
    QTimer::singleShot(0, [&] {
        auto* f = dynamic_cast<PropForm*>(model::gPropForm);
        ASSERT_NE(f, nullptr);
        f->ComboParResoulution->setFocus();
        QTest::keyClick(f->ComboParResoulution, Qt::Key_Down); // "16 bit"
        Retype(f->Txt16, QStringLiteral("7"));
        f->StepGrid->setFocus();
        f->SetCurrentStepCell(2, kColMin);
        // The first digit goes to the table and opens the editor, the other four go to the editor,
        // which together gives 40000.
        QTest::keyClicks(f->StepGrid, QStringLiteral("4"));
        QTest::keyClicks(f->GridText, QStringLiteral("0000"));
        QTest::keyClick(f->GridText, Qt::Key_Return);
        Retype(f->TxtHome, QStringLiteral("4660"));
        QTest::mouseClick(f->CmdApply, Qt::LeftButton);
        worked = f->OkToSave;
        QTest::mouseClick(f->CmdOk, Qt::LeftButton);
        // If OK left the dialog open, this closes it so that ShowPropForm can return and the test
        // can fail instead of hanging.
        if (f->isVisible()) f->reject();
    });
    ShowPropForm(nullptr);
    ASSERT_TRUE(worked) << ::testing::PrintToString(prompter.MessageTexts().size());
    EXPECT_EQ(model::gPropForm, nullptr);
    EXPECT_EQ(Off(slot).Fine, 6);
    // Cell 6 is the offset stored in Fine, and 256 plus the slot number marks it as taken by this
    // parameter.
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
    // Choosing 16 bit scales the 8-bit limits by 257, so the full 255 becomes 65535.
    EXPECT_EQ(again.StepCellText(2, kColMax), QStringLiteral("65535"));
    EXPECT_EQ(again.StepCellText(1, kColMax), QStringLiteral("32639")) << "the untouched step: 127 x 257";
    // The mark must carry the slot number after loading, not the one from before the save.
    EXPECT_EQ(Cell(6), 256 + loaded);
    EXPECT_TRUE(Reports().empty());
}

class SameOffsetNoTest : public PropRoundTripTest, public ::testing::WithParamInterface<bool> {
protected:
    // What the dialog shows of the resolution, the home value and the steps.
    static QString Shown(const PropForm& f) {
        QString out = f.ComboParResoulution->currentText() + QStringLiteral(" mode ") + QString::number(f.WorkMode()) +
                      QStringLiteral(" home ") + f.TxtHome->text();
        for (int r = 1; r < f.StepRows(); ++r)
            out += QStringLiteral(" | ") + f.StepCellText(r, kColName) + QLatin1Char(' ') + f.StepCellText(r, kColMin) +
                   QLatin1Char('-') + f.StepCellText(r, kColMax);
        return out;
    }
};

// "16 bit" with the LSB offset on the main offset, and No to the question:
// the parameter, its steps and its home value are stored as 8-bit,
// the dialog shows them so, and a save and reload shows the same.
TEST_P(SameOffsetNoTest, StoresAndShowsAnEightBitParameter) {
    const bool talvek = GetParam();
    if (talvek) UseTalvek();
    const int slot = Add(5);
    // Starts from a 16-bit parameter whose fine byte holds cell 7, the cell that has to be
    // released later.
    MakeSixteen(slot, 7);
    if (talvek) {
        Par(slot).HomeHigh = 9;
        SetSteps(
            slot,
            {{256 * 1, 256 * 100 + 255, false, false, u"Low"}, {256 * 101, 256 * 255 + 255, false, false, u"High"}},
            true);
    } else {
        // The home value is 18 * 256 + 52 = 4660 and shrinks to 18. In the steps below, 4607 is 17
        // * 256 + 255 and gives 17, while 4608 gives 18.
        Par(slot).HomeHigh = 18;
        Par(slot).HomeLow = 52;
        SetSteps(slot, {{0, 4607, false, false, u"Low"}, {4608, 65535, false, false, u"High"}}, true);
    }
    const QString eightBit = talvek ? QStringLiteral("8 bit mode 1 home 9 | Low 1-100 | High 101-255")
                                    : QStringLiteral("8 bit mode 1 home 18 | Low 0-17 | High 18-255");
    OpenOn(slot);
    auto f = std::make_unique<PropForm>();
    f->show();
    Retype(f->Txt16, QStringLiteral("5"));
    // The answer is queued before the click, because Apply asks its question during the click.
    prompter.AnswerMsg(qtkit::vbNo);
    QTest::mouseClick(f->CmdApply, Qt::LeftButton);
    ASSERT_TRUE(f->OkToSave);
    EXPECT_EQ(prompter.MessageTexts().size(), 1u);
    EXPECT_EQ(Shown(*f), eightBit);
    EXPECT_FALSE(f->Txt16->isEnabled());

    const model::DeviceParam& p = Par(slot);
    EXPECT_EQ(p.Flags & 32, 0);
    // 255 in Fine means that the parameter has no fine offset.
    EXPECT_EQ(Off(slot).Fine, 255);
    EXPECT_EQ(Cell(7), 255) << "the fine cell is released";
    EXPECT_EQ(p.HomeHigh, 0);
    // The former high byte moves into the low byte, and the high byte becomes 0. The step limits
    // below follow the same rule.
    EXPECT_EQ(p.HomeLow, talvek ? 9 : 18);
    ASSERT_EQ(p.Steps.Count, 2);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(p.Steps.Items[k].MinHigh, 0) << k;
        EXPECT_EQ(p.Steps.Items[k].MaxHigh, 0) << k;
    }
    EXPECT_EQ(p.Steps.Items[1].MinLow, talvek ? 101 : 18);
    QTest::mouseClick(f->CmdOk, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
    // The first form is destroyed before the reload, so the second one is built from the loaded
    // data alone.
    f.reset();

    SaveAndLoadAgain();
    const int loaded = SlotOfType(model::testing::kDimmer);
    ASSERT_GE(loaded, 0);
    OpenOn(loaded);
    PropForm again;
    EXPECT_EQ(Shown(again), eightBit);
    EXPECT_TRUE(Reports().empty());
}

INSTANTIATE_TEST_SUITE_P(Families, SameOffsetNoTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Talvek" : "Orvalis"; });

} // namespace
} // namespace params::testing
