// The new-device command, as a person uses it: the New button, the name
// prompt, the node and the record it makes, and two News in a row.
#include <QComboBox>
#include <QTabBar>

#include "commands/CommandsFixture.h"
#include "model/StringTable.h"

namespace {

// Queues the answers to the prompts on prompter_, clicks the New button, and then reads the tree,
// the gDevices record and the details pane to see what came of it. The answers have to be queued
// before the click, because the naming loop has finished by the time Click returns. A good name
// ends in a record, a selected node and a shown device; a refused one gets a message box and
// another prompt. Since gDevices and gDeviceCount are global, tests look a device up by name
// through FindDevIndex instead of assuming its slot.
class NewDeviceTest : public CommandsFixture {};

const QString kNewTitle = QStringLiteral("New Device");
const QString kNamePrompt = QStringLiteral("Enter the device's name up to 12 characters");
// The name appears as it was checked, with its case and blanks kept: Exists(" spot ") gives
// "Device  spot  exists." with two blanks on either side.
QString Exists(const QString& name) {
    return QStringLiteral("Device ") + name + QStringLiteral(" exists.\r\nSet new device name.");
}

struct PromptCase {
    const char* label;
    // One entry for each prompt that must appear: std::nullopt is Cancel, an empty string is OK
    // with nothing typed.
    std::vector<std::optional<QString>> answers;
    std::vector<QString> messages; // shown between the prompts
    QString added;                 // the node text of the new device, empty when none
};

class NamePromptTest : public CommandsFixture, public ::testing::WithParamInterface<PromptCase> {};

// The length of answers is also the number of prompts expected, so a case fails both when the form
// gives up early and when it asks once too often.
TEST_P(NamePromptTest, AddsOnlyAFreeNameAndAsksAgainAfterARefusal) {
    const PromptCase& c = GetParam();
    // Open has to come before the file is written. That way Hidden is on disk but in neither the
    // tree nor the records, and only a name check that looks into the folder can refuse it.
    MainForm& f = Open(false, {{QStringLiteral("Spot"), 5, 3}});
    // A device the library holds but this window never loaded.
    WriteDeviceFile(LibraryFolder(false), {QStringLiteral("Hidden"), 9, 3}, false);
    const QStringList before = DeviceTexts(f);
    const std::int16_t countBefore = gDeviceCount;
    // Each refusal's message box is answered before the next prompt.
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
        prompter_.AnswerInput(c.answers[i]);
        // An OK is queued only for an answer that will be refused, so not for the last one, a
        // Cancel or an empty one. With {"SPOT", "Wash"} the queue becomes SPOT, OK, Wash; one more
        // OK would be left over and fail the PendingAnswers check.
        if (i + 1 < c.answers.size() && c.answers[i] && !c.answers[i]->isEmpty()) prompter_.AnswerMsg(qtkit::vbOK);
    }

    Click(f.NewButton);

    int inputs = 0;
    for (const qtkit::ShownPrompt& p : prompter_.Shown()) {
        // Shown also holds the message boxes, which Messages covers below.
        if (p.kind != qtkit::ShownPrompt::Input) continue;
        ++inputs;
        EXPECT_EQ(p.text, kNamePrompt);
        EXPECT_EQ(p.title, kNewTitle);
        EXPECT_TRUE(p.initialText.isEmpty()) << "the prompt opens again empty";
    }
    EXPECT_EQ(inputs, static_cast<int>(c.answers.size()));
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(prompter_.PendingAnswers(), 0u);
    if (c.added.isEmpty()) {
        // Cancel and an empty answer must leave no trace, even after an earlier refusal.
        EXPECT_EQ(DeviceTexts(f), before);
        EXPECT_EQ(gDeviceCount, countBefore);
    } else {
        QStringList expected = before;
        expected << c.added;
        // The new name can land anywhere in the list, ABCDEFGHIJKL before Spot and Wash after it,
        // so the expected list is sorted to match.
        expected.sort();
        EXPECT_EQ(DeviceTexts(f), expected);
        EXPECT_EQ(gDeviceCount, countBefore + 1);
        ASSERT_NE(f.Tree.SelectedNode(), nullptr);
        EXPECT_EQ(f.Tree.SelectedNode()->text(0), c.added);
        // NUL characters are taken out first, so only the visible part of the name is compared.
        EXPECT_EQ(f.Details.TxtName->text().remove(QChar(0)), c.added);
    }
    ExpectTablesAligned(f);
}

// Three letters over the prompt's limit of twelve, and all different, so a cut at the wrong place
// would show.
const QString k15 = QStringLiteral("ABCDEFGHIJKLMNO");
// SPOT and " spot " are both refused because of the loaded Spot, so the comparison must ignore
// case and outer blanks. The labels become test names and therefore must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, NamePromptTest,
    ::testing::Values(PromptCase{"Cancel", {std::nullopt}, {}, {}}, PromptCase{"EmptyAnswer", {QString()}, {}, {}},
                      PromptCase{"FifteenCutToTwelve", {k15}, {}, QStringLiteral("ABCDEFGHIJKL")},
                      PromptCase{"LoadedNameOtherCase",
                                 {QStringLiteral("SPOT"), QStringLiteral("Wash")},
                                 {Exists("SPOT")},
                                 QStringLiteral("Wash")},
                      PromptCase{"LoadedNameWithBlanks",
                                 {QStringLiteral(" spot "), QStringLiteral("Wash")},
                                 {Exists(" spot ")},
                                 QStringLiteral("Wash")},
                      PromptCase{"OnlyInTheLibrary",
                                 {QStringLiteral("hidden"), QStringLiteral("Wash")},
                                 {Exists("hidden")},
                                 QStringLiteral("Wash")},
                      PromptCase{"RefusedThenCancel", {QStringLiteral("Spot"), std::nullopt}, {Exists("Spot")}, {}}),
    [](const auto& info) { return std::string(info.param.label); });

// The loaded name equals the first twelve letters of k15. If all fifteen were compared, the name
// would pass as free and the cut would then produce a second ABCDEFGHIJKL.
TEST_F(NewDeviceTest, TheCutNameIsTheOneChecked) {
    MainForm& f = Open(false, {{QStringLiteral("ABCDEFGHIJKL"), 5, 3}});
    prompter_.AnswerInput(k15);
    prompter_.AnswerMsg(qtkit::vbOK);
    prompter_.AnswerInput(QStringLiteral("Wash"));
    Click(f.NewButton);
    EXPECT_EQ(Messages(), std::vector<QString>{Exists("ABCDEFGHIJKL")});
    EXPECT_NE(NodeByText(f, QStringLiteral("Wash")), nullptr);
}

TEST_F(NewDeviceTest, TheRecordStartsWithItsDefaults) {
    MainForm& f = Open(false, {{QStringLiteral("Spot"), 5, 3}});
    prompter_.AnswerInput(QStringLiteral("Mover"));
    Click(f.NewButton);

    const std::int32_t index = LibraryTree::FindDevIndex(u"Mover");
    // The index is used as a subscript next, so a failed lookup has to stop the test here.
    ASSERT_GE(index, 0);
    const model::DeviceRecord& d = std::as_const(gDevices)[index];
    EXPECT_EQ(d.Name.Str(), u"Mover");
    EXPECT_EQ(d.ShortName.Str(), u"Mo");
    EXPECT_EQ(d.PanSpan, 540);
    EXPECT_EQ(d.TiltSpan, 270);
    // The comment starts as one blank, not as an empty string.
    EXPECT_EQ(d.Comment.Str(), u" ");
    EXPECT_EQ(d.Id, 0);
    EXPECT_EQ(f.devIndex, index);
    EXPECT_EQ(FileEntry(index), QStringLiteral("Mover.kfx"));
    QTreeWidgetItem* node = NodeByText(f, QStringLiteral("Mover"));
    ASSERT_NE(node, nullptr);
    // Leaving a new node brings a save offer, as TwoNewsTest shows.
    EXPECT_EQ(node->data(0, kNodeTagRole).toString(), QStringLiteral("New"));
    EXPECT_EQ(f.Details.TextSpanPanTag, QStringLiteral("1"));
    // The same first tab in two countings: the widget counts from 0, gCurrentTab from 1.
    EXPECT_EQ(f.TabDeviceProp->currentIndex(), 0);
    EXPECT_EQ(model::gCurrentTab, 1);
}

struct ParentCase {
    const char* label;
    const char* select; // text of the node selected before New, null for the root
    const char* parentKey;
    std::uint8_t familyId;
};

class NewDeviceParentTest : public CommandsFixture, public ::testing::WithParamInterface<ParentCase> {};

// Spot and Beam bring the nodes of families 3 and 12 with them, so two cases find their parent in
// place. Family 10 has no device here, and the root case has to make its node.
TEST_P(NewDeviceParentTest, GoesUnderTheFamilyTheSelectionNames) {
    const ParentCase& c = GetParam();
    MainForm& f = Open(false, {{QStringLiteral("Spot"), 5, 3}, {QStringLiteral("Beam"), 6, 12}});
    ClickNode(f, c.select ? QString::fromLatin1(c.select) : QStringLiteral("Devices"));
    prompter_.AnswerInput(QStringLiteral("Mover"));
    Click(f.NewButton);

    QTreeWidgetItem* node = NodeByText(f, QStringLiteral("Mover"));
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->parent(), nullptr);
    EXPECT_EQ(qtkit::KeyedTree::KeyOf(node->parent()), QString::fromLatin1(c.parentKey));
    // The number in the key agrees with the Id of 0 that a new record starts with.
    EXPECT_EQ(qtkit::KeyedTree::KeyOf(node), QStringLiteral("c_0"));
    EXPECT_EQ(std::as_const(gDevices)[LibraryTree::FindDevIndex(u"Mover")].FamilyId, c.familyId);
    // Only the root case gets here: the family node made on the way must have its text and hang
    // directly under the root.
    if (c.familyId == 10) {
        EXPECT_EQ(node->parent()->text(0), QStringLiteral("Lights Ten"));
        EXPECT_EQ(node->parent()->parent(), f.Tree.Root());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NewDeviceParentTest,
                         ::testing::Values(ParentCase{"RootMakesFamilyTen", nullptr, "FId_10", 10},
                                           ParentCase{"DeviceOfFamily12", "Beam", "FId_12", 12},
                                           ParentCase{"FamilyNode3", "Acme", "FId_3", 3}),
                         [](const auto& info) { return std::string(info.param.label); });

// Spot is in family 10, so that node exists before the click. The new device must join it and not
// bring a second node for the same family.
TEST_F(NewDeviceTest, ASelectionOutsideAnyFamilyGivesTheExistingFamilyTen) {
    MainForm& f = Open(false, {{QStringLiteral("Spot"), 5, 10}});
    QTreeWidgetItem* ten = f.Tree.FindFamilyItem(10);
    ASSERT_NE(ten, nullptr);
    // A node of the root that is no family.
    QTreeWidgetItem* loose = f.Tree.AddNode(f.Tree.Root(), QStringLiteral("c_99"), QStringLiteral("Loose"),
                                            kImageDevice, kImageDeviceSelected);
    // Loose is put into the tree by hand with no record behind it, and is made current without a
    // mouse click.
    f.Tree.OrgTree->setCurrentItem(loose);
    prompter_.AnswerInput(QStringLiteral("Mover"));
    Click(f.NewButton);
    QTreeWidgetItem* node = NodeByText(f, QStringLiteral("Mover"));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->parent(), ten);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(NewDeviceTest, TalvekDevicesGoUnderTheRootKeyedByTheCountInAFormNoLoadGives) {
    // Beam's ID is the count the new device gets: its load keys it "c_3".
    MainForm& f = Open(true, {{QStringLiteral("Spot"), 5}, {QStringLiteral("Beam"), 3}});
    // The key checked below rests on this count: with two devices loaded, Mover is the third and
    // gets "c_new3", which can't collide with Beam's "c_3".
    ASSERT_EQ(gDeviceCount, 2);
    prompter_.AnswerInput(QStringLiteral("Mover"));
    Click(f.NewButton);
    QTreeWidgetItem* node = NodeByText(f, QStringLiteral("Mover"));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->parent(), f.Tree.Root());
    EXPECT_EQ(qtkit::KeyedTree::KeyOf(node), QStringLiteral("c_new3"));
    EXPECT_EQ(FileEntry(LibraryTree::FindDevIndex(u"Mover")), QStringLiteral("Mover.dev"));
    ExpectTablesAligned(f);

    prompter_.AnswerMsg(qtkit::vbNo); // the new device is offered first
    ClickNode(f, QStringLiteral("Beam"));
    EXPECT_EQ(Messages(), std::vector<QString>{QStringLiteral("Save Device Mover ?")}) << "no ID clash";
    // Had the two keys been equal, the click on Beam could have ended at Mover; the name field and
    // the key show that it didn't.
    EXPECT_EQ(f.Details.TxtName->text(), QStringLiteral("Beam"));
    EXPECT_EQ(qtkit::KeyedTree::KeyOf(NodeByText(f, QStringLiteral("Beam"))), QStringLiteral("c_3"));
}

// The slash makes the name unusable, not a device that already has it, so the text must differ
// from the one Exists builds. The Cancel queued last ends the loop, since each refusal leads to
// another prompt.
TEST_F(NewDeviceTest, ANameThatIsNoFileNameIsRefusedForWhatItIs) {
    MainForm& f = Open(true, {{QStringLiteral("Spot"), 5}});
    prompter_.AnswerInput(QStringLiteral("Spot/Wash 1"));
    prompter_.AnswerMsg(qtkit::vbOK);
    prompter_.AnswerInput(std::nullopt);
    Click(f.NewButton);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], QStringLiteral("The name Spot/Wash 1 can't be a file name.\r\n"
                                            "A device name can't be \".\" or \"..\" nor hold \"\\\" or \"/\"."));
    // Shown counts inputs and message boxes together, while Messages above counts the boxes alone.
    ASSERT_EQ(prompter_.Shown().size(), 3u) << "the prompt, the refusal, the prompt again";
    EXPECT_EQ(prompter_.Shown()[1].title, QStringLiteral("Error"));
    EXPECT_EQ(NodeByText(f, QStringLiteral("Spot/Wash 1")), nullptr);
    EXPECT_EQ(DeviceTexts(f), QStringList{QStringLiteral("Spot")});
}

class TwoNewsTest : public CommandsFixture, public ::testing::WithParamInterface<bool> {};

// Both names are given without saving in between, so the second New must cope with a device that
// exists only in memory. Answering No to its save offer still leaves One in the tree and in the
// records.
TEST_P(TwoNewsTest, EachGetsItsOwnSlotAndKey) {
    const bool talvek = GetParam();
    MainForm& f = Open(talvek, {{QStringLiteral("Spot"), 5, 3}});
    prompter_.SetDefaultMsgAnswer(qtkit::vbNo); // the second New offers to save the first
    for (const char* name : {"One", "Two"}) {
        prompter_.AnswerInput(QString::fromLatin1(name));
        Click(f.NewButton);
    }
    QTreeWidgetItem* one = NodeByText(f, QStringLiteral("One"));
    QTreeWidgetItem* two = NodeByText(f, QStringLiteral("Two"));
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    // A key made only from a starting Id of 0 would be "c_0" for both nodes.
    EXPECT_NE(qtkit::KeyedTree::KeyOf(one), qtkit::KeyedTree::KeyOf(two));
    EXPECT_EQ(Messages(), std::vector<QString>{QStringLiteral("Save Device One ?")});
    const std::int32_t i1 = LibraryTree::FindDevIndex(u"One");
    const std::int32_t i2 = LibraryTree::FindDevIndex(u"Two");
    EXPECT_NE(i1, i2);
    EXPECT_EQ(f.devIndex, i2);
    EXPECT_EQ(f.Tree.SelectedNode(), two);
    // Spot must still have its own record, which fails if a new device is written over a used
    // slot.
    EXPECT_EQ(RecordName(LibraryTree::FindDevIndex(u"Spot")), QStringLiteral("Spot"));
    ExpectTablesAligned(f);
}

INSTANTIATE_TEST_SUITE_P(Families, TwoNewsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Talvek" : "Orvalis"; });

TEST_F(NewDeviceTest, TwoNewsInALibraryWithoutDevices) {
    MainForm& f = Open(false);
    prompter_.SetDefaultMsgAnswer(qtkit::vbNo);
    prompter_.AnswerInput(QStringLiteral("One"));
    Click(f.NewButton);
    // The first new device is in memory now: its name is taken.
    prompter_.AnswerInput(QStringLiteral("one"));
    prompter_.AnswerMsg(qtkit::vbOK);
    prompter_.AnswerInput(QStringLiteral("Two"));
    Click(f.NewButton);
    EXPECT_EQ(DeviceTexts(f), (QStringList{QStringLiteral("One"), QStringLiteral("Two")}));
    // UBound is the last valid index, so two devices fill slots 0 and 1 and the first one took
    // slot 0 of the empty table.
    EXPECT_EQ(std::as_const(gDevices).UBound(), 1);
    ExpectTablesAligned(f);
}

TEST_F(NewDeviceTest, NewWhileTheShownDeviceHasChangesOffersItsSave) {
    MainForm& f = Open(false, {{QStringLiteral("Spot"), 5, 3}});
    ClickNode(f, QStringLiteral("Spot"));
    ASSERT_EQ(f.Tree.SelectedNode()->text(0), QStringLiteral("Spot"));
    // Sets the tag by hand to mark Spot as changed, in place of a real edit.
    f.Tree.SelectedNode()->setData(0, kNodeTagRole, QStringLiteral("1"));
    prompter_.AnswerInput(QStringLiteral("Mover"));
    prompter_.AnswerMsg(qtkit::vbNo);
    Click(f.NewButton);
    EXPECT_EQ(Messages(), std::vector<QString>{QStringLiteral("Save Device Spot ?")});
    EXPECT_EQ(f.Tree.SelectedNode()->text(0), QStringLiteral("Mover"));
    // Spot's ID is 5, so a 0 shows that the details pane has moved on to the new record.
    EXPECT_EQ(f.Details.TxtId->text(), QStringLiteral("0"));
}

} // namespace
