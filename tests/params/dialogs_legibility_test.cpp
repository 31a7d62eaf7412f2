// The parameter dialog in each display mode, the steps generator and the
// control dialog show every text whole, in both families.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "ControlFixture.h"
#include "ControlForm.h"
#include "Legibility.h"
#include "PropFixture.h"
#include "PropForm.h"
#include "StepsBuilderForm.h"

namespace params::testing {
namespace {

// Opens the parameter dialog, its steps generator and the control dialog filled with long texts
// and runs the shared legibility checks on each. OpenWide builds a parameter with wide values and
// shows the dialog on it; the test then clicks through the display modes and checks after each
// switch. Both suites run once for each family, and Family supplies the name used in the test
// names and in the failure texts.
QString Family(bool talvek) { return talvek ? QStringLiteral("Talvek") : QStringLiteral("Orvalis"); }

class PropLegibility : public PropTest, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override {
        dialog.reset();
        PropTest::TearDown();
    }
    // A 16-bit parameter of the type with the longest name, its Orvalis steps reaching five digits.
    PropForm& OpenWide() {
        if (GetParam()) UseTalvek();
        const int slot = Add(3, 59); // "Clr Mix Macro"
        MakeSixteen(slot, 7);
        Par(slot).HomeHigh = 255;
        Par(slot).HomeLow = 255;
        // Orvalis has seven banks and Talvek three, so an index of 6 would be out of range in the
        // Talvek run.
        Par(slot).Bank = GetParam() ? 1 : 6;
        Par(slot).Flags |= 16;                    // "PRIORITY"
        // The range is cut in the middle: with 65535 the first step ends at 32767 and the second
        // begins at 32768.
        const int top = GetParam() ? 255 : 65535; // Talvek steps are 8-bit
        SetSteps(
            slot,
            {{0, top / 2, true, true, u"Open White"}, {top / 2 + 1, top, false, false, u"Macro Slow", u"icon.bmp"}},
            !GetParam());
        OpenOn(slot);
        dialog = std::make_unique<PropForm>();
        dialog->show();
        return *dialog;
    }
    std::unique_ptr<PropForm> dialog;
};

TEST_P(PropLegibility, EveryDisplayModeAndTheGenerator) {
    PropForm& f = OpenWide();
    const QString family = Family(GetParam());
    legible::ExpectLegible(&f, QStringLiteral("parameter dialog, %1, decimal").arg(family));
    legible::ExpectHeldSize(&f, QStringLiteral("parameter dialog"));
    QTest::mouseClick(f.Option2, Qt::LeftButton);
    legible::ExpectLegible(&f, QStringLiteral("parameter dialog, %1, percent").arg(family));
    // Option1 is the decimal view, so the 16-bit mode below is entered from there and not from
    // percent.
    QTest::mouseClick(f.Option1, Qt::LeftButton);
    if (!GetParam()) {
        QTest::mouseClick(f.OptionWork16Bit, Qt::LeftButton);
        // One click need not end in mode 2, so a second is sent when it did not. The assertion
        // stops the test if the mode is still another one.
        if (f.WorkMode() != 2) QTest::mouseClick(f.OptionWork16Bit, Qt::LeftButton);
        ASSERT_EQ(f.WorkMode(), 2);
        legible::ExpectLegible(&f, QStringLiteral("parameter dialog, %1, 16-bit").arg(family));
    }

    bool seen = false;
    // The click on BuildSteps does not return while the generator is open, so the checks are
    // queued first and close it themselves. The flag seen tells afterwards whether they met a
    // visible generator. The timer is tied to f and cannot fire once that dialog is gone.
    QTimer::singleShot(0, &f, [&] {
        auto* b = f.findChild<StepsBuilderForm*>();
        ASSERT_NE(b, nullptr);
        seen = b->isVisible();
        legible::ExpectLegible(b, QStringLiteral("steps generator, %1").arg(family));
        legible::ExpectHeldSize(b, QStringLiteral("steps generator"));
        b->close();
    });
    QTest::mouseClick(f.BuildSteps, Qt::LeftButton);
    EXPECT_TRUE(seen) << "the generator did not open";
}

INSTANTIATE_TEST_SUITE_P(Families, PropLegibility, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return Family(i.param).toStdString(); });

class ControlLegibility : public ControlTest, public ::testing::WithParamInterface<bool> {
protected:
    QWidget mainWindow;
};

TEST_P(ControlLegibility, TheCommandList) {
    if (GetParam()) UseFamily(true);
    // The three commands fill the name, value and time columns, with 9900 hundredths making 99
    // seconds' worth of digits in the time column.
    SetCommands(6, {{u"Lamp On", 255, 500}, {u"Reset All", 128, 9900}, {u"Lamp Off", 0, 120}});
    ControlForm dialog(&mainWindow);
    dialog.show();
    legible::ExpectLegible(&dialog, QStringLiteral("control dialog, %1").arg(Family(GetParam())));
    legible::ExpectHeldSize(&dialog, QStringLiteral("control dialog"));
}

INSTANTIATE_TEST_SUITE_P(Families, ControlLegibility, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return Family(i.param).toStdString(); });

} // namespace
} // namespace params::testing
