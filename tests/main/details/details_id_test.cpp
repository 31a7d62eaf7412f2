// The device ID field as a person uses it: what it takes, and the check that
// holds the page while the ID cannot be stored.
#include "details/DetailsFixture.h"

namespace {

// The tests compare these texts exactly with the ones the window shows, so a change of wording
// there has to be made here too.
const QString kEnterId = QStringLiteral("Please Enter Device ID !");
const QString kRange = QStringLiteral("Device ID should be positive and less that 30000.");
const QString kExists = QStringLiteral("Device ID Exists !");

struct IdCase {
    const char* what;
    QString typed;
    QString message; // empty: the ID passes
};

// googletest finds this function through the namespace of IdCase, so it must stay beside the type.
// Failures then show the case's description instead of its raw bytes.
void PrintTo(const IdCase& c, std::ostream* os) { *os << c.what; }

// DetailsFixture already brings in the googletest base class, so the parameter comes through
// WithParamInterface. TestWithParam would add that base a second time.
class DetailsIdCheck : public DetailsFixture, public ::testing::WithParamInterface<IdCase> {};

// The four devices give the typed ID something to collide with: 77 belongs to a loaded device, 500
// to a listed one, and 3 to a damaged record, where it does not count. Spot itself has 10 and is
// the one edited.
TEST_P(DetailsIdCheck, APageSwitchPassesOnlyAnIdThatCanBeStored) {
    const IdCase c = GetParam();
    MainForm& f = Open(false);
    const std::int16_t spot = AddDevice(f, QStringLiteral("Spot"), 10);
    AddDevice(f, QStringLiteral("Wash"), 77);
    // A listed Orvalis record not loaded yet carries the ID its header gave.
    const std::int16_t listed = AddDevice(f, QStringLiteral("Listed"), 500);
    gDevices[listed].Flags = model::kNotLoadedFlag;
    // One whose header could not be read keeps its list position, no real ID.
    const std::int16_t damaged = AddDevice(f, QStringLiteral("Damaged"), 3);
    gDevices[damaged].Flags = model::kNotLoadedFlag | model::kUnreadableHeaderFlag;
    Show(f, spot);
    Activate(f);
    // A failed ASSERT inside Show or Activate leaves just that helper, so the test has to look for
    // it and stop by itself.
    if (HasFatalFailure()) return;

    Retype(f.Details.TxtId, c.typed);
    // Tab indexes count from 0 and gCurrentTab from 1, so a click on index 1 leads to page 2, and
    // a refused switch leaves index 0 and page 1.
    ClickTab(f.TabDeviceProp, 1);
    QCoreApplication::processEvents();

    if (c.message.isEmpty()) {
        EXPECT_TRUE(prompter_.Shown().empty());
        EXPECT_EQ(gCurrentTab, 2);
        return;
    }
    // Exactly one message is expected, although the click both leaves the field and asks for
    // another page. The assertion also guards the access to element 0 below.
    ASSERT_EQ(prompter_.MessageTexts(), std::vector<QString>{c.message});
    EXPECT_EQ(prompter_.Shown()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(gCurrentTab, 1) << "the page stays";
    EXPECT_EQ(f.TabDeviceProp->currentIndex(), 0) << "and so does its tab";
    EXPECT_TRUE(f.Details.TxtId->hasFocus());
    EXPECT_EQ(gDevices[spot].Id, 10) << "nothing stored";
}

// The accepted range runs from 1 to 30000, and both ends are tried. A single "0" is treated like
// an empty field and asks for an ID, while "00" is reported as out of range.
INSTANTIATE_TEST_SUITE_P(Table, DetailsIdCheck,
                         ::testing::Values(IdCase{"30000 passes", QStringLiteral("30000"), QString()},
                                           IdCase{"1 passes", QStringLiteral("1"), QString()},
                                           IdCase{"a listed device's ID", QStringLiteral("500"), kExists},
                                           IdCase{"a damaged record's place is no ID", QStringLiteral("3"), QString()},
                                           IdCase{"30001 is out of range", QStringLiteral("30001"), kRange},
                                           IdCase{"two zeros are out of range", QStringLiteral("00"), kRange},
                                           IdCase{"0 is no ID", QStringLiteral("0"), kEnterId},
                                           IdCase{"empty is no ID", QString(), kEnterId},
                                           IdCase{"another device's ID", QStringLiteral("77"), kExists}));

TEST_F(DetailsFixture, LeavingTheIdFieldChecksItAndKeepsTheFocus) {
    MainForm& f = Open(false);
    Show(f, AddDevice(f, QStringLiteral("Spot"), 10));
    Activate(f);
    if (HasFatalFailure()) return;
    Retype(f.Details.TxtId, QStringLiteral("0"));
    f.Details.TxtSname->setFocus(Qt::TabFocusReason);
    // Events are handled twice so that what the first round posts, such as a move of the focus,
    // can also take effect before the checks.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(prompter_.MessageTexts(), std::vector<QString>{kEnterId});
    EXPECT_TRUE(f.Details.TxtId->hasFocus());

    // Without this the refusal of 0 would still be listed, and the check for no messages after 12
    // would fail.
    prompter_.Clear();
    Retype(f.Details.TxtId, QStringLiteral("12"));
    f.Details.TxtSname->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompter_.Shown().empty());
    EXPECT_TRUE(f.Details.TxtSname->hasFocus());
}

TEST_F(DetailsFixture, TheIdFieldTakesDigitsOnlyTypedOrPasted) {
    MainForm& f = Open(false);
    const std::int16_t spot = AddDevice(f, QStringLiteral("Spot"), 10);
    QTreeWidgetItem* node = NodeOf(f, 10);
    Show(f, spot);
    Activate(f);
    if (HasFatalFailure()) return;
    QLineEdit* id = f.Details.TxtId;
    // The keys arrive one by one; the letter and the slash are dropped, which leaves 1 and 2.
    Retype(id, QStringLiteral("1a/2"));
    EXPECT_EQ(id->text(), QStringLiteral("12"));
    EXPECT_EQ(NodeTag(node), QStringLiteral("1")) << "a key marks the device changed, a dropped one too";

    QApplication::clipboard()->setText(QStringLiteral("12a"));
    id->selectAll();
    id->paste();
    EXPECT_EQ(id->text(), QStringLiteral("12")) << "a pasted text that is no number is refused";
    QApplication::clipboard()->setText(QStringLiteral("345"));
    // With the whole text selected the paste replaces it, so the result is 345 and not 12345.
    id->selectAll();
    id->paste();
    EXPECT_EQ(id->text(), QStringLiteral("345"));
}

TEST_F(DetailsFixture, WithTheRootShownNothingIsChecked) {
    MainForm& f = Open(false);
    AddDevice(f, QStringLiteral("Spot"), 10);
    f.Tree.OrgTree->setCurrentItem(f.Tree.Root());
    f.Tree.gSelectedNode = f.Tree.Nodes().Ref(f.Tree.Root());
    // An empty ID field would be refused if a device were shown. With the root selected there is
    // no record to store, so the switch to page 2 goes through without a message.
    f.Details.TxtId->clear();
    ClickTab(f.TabDeviceProp, 1);
    EXPECT_TRUE(prompter_.Shown().empty());
    EXPECT_EQ(gCurrentTab, 2);
}

} // namespace
