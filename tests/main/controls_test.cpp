// The window's controls as they are built: every one found by its name, with
// the captions, texts and tool tips the window stores.
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>

#include "MainFormFixture.h"

namespace {

using MainFormControls = MainFormFixture;

// The visible text of a named control, whatever its kind.
QString TextOf(const QObject* o) {
    // These five classes do not derive from one another, so at most one cast succeeds and their
    // order does not matter. Push buttons and check boxes both come in as QAbstractButton. A null
    // pointer fails each cast and ends at the fallback.
    if (const auto* g = qobject_cast<const QGroupBox*>(o)) return g->title();
    if (const auto* b = qobject_cast<const QAbstractButton*>(o)) return b->text();
    if (const auto* l = qobject_cast<const QLabel*>(o)) return l->text();
    if (const auto* m = qobject_cast<const QMenu*>(o)) return m->title();
    if (const auto* a = qobject_cast<const QAction*>(o)) return a->text();
    // The fallback is a non-empty text, so a control of some other kind fails the comparison even
    // where the expected text is empty, as it is for CloseButton.
    return QStringLiteral("<no text>");
}

// The captions come in tab order, so comparing the list checks the number of tabs and their
// sequence as well as the words. A bar without tabs gives an empty list.
QStringList TabTexts(const QTabBar* bar) {
    QStringList texts;
    for (int i = 0; i < bar->count(); ++i) texts << bar->tabText(i);
    return texts;
}

TEST_F(MainFormControls, CaptionsAndTexts) {
    Install();
    MainForm& f = Load(SM_NORMAL);
    struct Text {
        const char* name;
        QString text;
    };
    // The names are object names, with the index in parentheses as part of the string. The texts
    // are compared exactly: the blanks around " Device Properties " count, and so does the
    // ampersand that marks a shortcut letter. The history entries count from 0 in the name and
    // from 1 in the caption, so "mnuHistory(0)" reads "History1" and "mnuHistory(9)" reads
    // "History10".
    const Text texts[] = {
        {"NewButton", "New"},
        {"SaveButton", "Save"},
        {"SaveAsButton", "Save In"},
        {"SaveToLibButton", "Save to Library"},
        {"ImportToLibButton", "Import to Library"},
        {"DeleteButton", "Delete"},
        {"DirectoryButton", "Directory"},
        {"AboutButton", "About"},
        {"CloseButton", ""},
        {"mnuHistoryPopUp", "History"},
        {"mnuHistory(0)", "History1"},
        {"mnuHistory(9)", "History10"},
        {"Frame3", " Device Properties "},
        {"Label5", "Device Name"},
        {"Label6", "Short Name"},
        {"Label4(0)", "Device ID"},
        {"Flag1", "Moving Head"},
        {"FrameOrvalisDeviceData", "Extra Data"},
        {"Label4(1)", "Span Pan:"},
        {"Label4(2)", "Span Tilt :"},
        {"Label4(3)", "Manufacturer :"},
        {"ButtonBrowseDevPic", "..."},
        {"ButtonDeleteDevPic", "Delete"},
        {"Frame5", " Device Remarks "},
        {"lblProductName", "Quorbel"},
        {"Label3", "Device Details"},
        {"Label7", "Parameters Setup"},
        {"ControlCommand", "Control"},
        {"frmVertWhel", "Vertical Wheel"},
        {"frmTrackBall", "Track-Ball"},
        {"Label2", "Bank"},
        {"BankOption(1)", "Intensity"},
        {"BankOption(2)", "Position"},
        {"BankOption(3)", "Color"},
        {"BankOption(4)", "Beam"},
        {"BankOption(5)", "Image"},
        {"BankOption(6)", "Shape"},
        {"ParMenu", "Parameter"},
        {"ParProp", "&Properties"},
        {"DeletePar", "&Delete Parameter"},
        {"CutPar", "C&ut Parameter"},
        {"CopyPar", "&Copy Parameter"},
        {"PastePar", "P&aste Parameter"},
        {"mnuUseControlPopUp", "Use Control"},
        {"mnuUserControl", "Use Control"},
        {"mnuNotUsingControl", "Not Using Control"},
        {"StatusBar1Panel1", "Device :"},
        {"StatusBar1Panel4", "Control Status :"},
    };
    for (const Text& t : texts) {
        SCOPED_TRACE(t.name);
        // findChild goes down through all levels, so a control inside a frame is found from the
        // window itself. Asking for a QObject lets actions match too, as a QAction is not a
        // widget.
        const QObject* o = f.findChild<QObject*>(QString::fromLatin1(t.name));
        // A missing control ends the whole test here, and the trace names the one that was looked
        // for.
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(TextOf(o), t.text);
    }

    // The same struct serves again, with the expected tool tip in its text member.
    const Text tips[] = {
        {"vbuButtonPrev(0)", "Previous Device"}, {"vbuButtonPrev(1)", "Next Device"},
        {"TxtName", "Full Device Name"},         {"TxtSname", "Short Name - Up to Two Letters"},
        {"TxtId", "Device's Unique Id"},
    };
    for (const Text& t : tips) {
        SCOPED_TRACE(t.name);
        // The search is for a QWidget this time, because toolTip() is called on the result. The
        // assertion below has to stop the test before a null pointer is used.
        const QWidget* w = f.findChild<QWidget*>(QString::fromLatin1(t.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->toolTip(), t.text);
    }

    // The controls without a text of their own are there too.
    for (const char* name : {"OrgTree",
                             "CoolBar1",
                             "TabDeviceProp",
                             "FrameDeviceDetails",
                             "TextSpanPan",
                             "TextSpanTilt",
                             "ComboFamilyId",
                             "Frame4",
                             "ImageDevPic",
                             "Image1",
                             "TxtComment",
                             "lblVersion",
                             "PictureParametrsSetUp",
                             "CfgGrid",
                             "ExtGrid",
                             "ParCombo",
                             "Label1",
                             "PictureHideForControl",
                             "ListParam",
                             "More",
                             "PictureWheelAssign",
                             "PictureDimm",
                             "PictureIntensityWhell",
                             "PictureTrackBall",
                             "PictureTrackBallPan",
                             "PictureTrackBallTilt",
                             "Picture2",
                             "MSHFlexGridWheelsAssign",
                             "ListViewDeviceParameters",
                             "ComboWheelSense",
                             "PictureWheel",
                             "PictureTrash",
                             "StatusBar1",
                             "TimerStartLoadTimer"}) {
        SCOPED_TRACE(name);
        // Nothing uses the pointer afterwards, so this is an expectation and not an assertion: one
        // run reports all the missing names of the list.
        EXPECT_NE(f.findChild<QObject*>(QString::fromLatin1(name)), nullptr);
    }
    // The search for labels is recursive, so a label added at any depth inside the status bar
    // changes this count.
    EXPECT_EQ(f.StatusBar1->findChildren<QLabel*>().size(), 5);
    // The table above expects an empty caption for this button, so the icon is what tells the user
    // its purpose.
    EXPECT_FALSE(f.CloseButton->icon().isNull());

    // Both strips in a Talvek window of the normal start mode.
    EXPECT_EQ(TabTexts(f.TabStripTalvekOrvalis), (QStringList{"Brimsa/Talvek", "Orvalis "}));
    // Captions and keys differ: "Brimsa/Talvek" has the key "Talvek", and the caption "Orvalis "
    // ends in a blank that its key lacks. Code that looks for a tab has to know which of the two
    // it compares.
    EXPECT_EQ(TabKeys(f.TabStripTalvekOrvalis), (QStringList{"Talvek", "Orvalis"}));
    // This has to be read before the call below, which adds the third tab. Together the two checks
    // show that the wheel page is absent at first and then comes last.
    EXPECT_EQ(TabTexts(f.TabDeviceProp), (QStringList{"Device Details", "Parameters Setup"}));
    f.EnableOrvalisControls(true);
    EXPECT_EQ(TabTexts(f.TabDeviceProp), (QStringList{"Device Details", "Parameters Setup", "Wheel Assignments"}));
}

} // namespace

namespace {

using MainFormStacking = MainFormFixture;

// A click lands on whatever lies on top: the tree, the page strip and each
// page must not lie under an outline frame.
TEST_F(MainFormStacking, ClicksReachTheTreeAndThePages) {
    Install();
    MainForm& f = Load(SM_NORMAL);
    // The centre of the widget is mapped into window coordinates and the window is asked for the
    // child at that point. The answer is the innermost child, often a part of the widget such as
    // the viewport of a tree, so a descendant counts as a hit too. A frame lying over the widget
    // would be returned instead and is neither. If no child is found, hit is null and isAncestorOf
    // gives false.
    const auto onTop = [&](QWidget* w) {
        const QPoint centre = w->mapTo(&f, w->rect().center());
        QWidget* hit = f.childAt(centre);
        return hit == w || w->isAncestorOf(hit);
    };
    EXPECT_TRUE(onTop(f.Tree.OrgTree));
    EXPECT_TRUE(onTop(f.TabDeviceProp));
    EXPECT_TRUE(onTop(f.TabStripTalvekOrvalis));
    EXPECT_TRUE(onTop(f.Details.FrameDeviceDetails));
}

} // namespace
