/*
 * Runs the two device listings and the folder prompt against a real temporary folder and compares
 * the global name list with what was put there. The fixture points both global paths at that
 * folder, tests add files and subfolders, and form.talvek selects the family before a listing is
 * called. A listing that finds names returns their count and replaces gFileNames; one that finds
 * nothing or fails returns 0 and leaves the old names. Failures to find or read a folder are
 * checked through the messages the prompter records.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "ModelFixture.h"
#include "model/Listing.h"

namespace model::testing {
namespace {

namespace fs = std::filesystem;

class ListingTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        folder = TempPath(u"lib");
        fs::create_directories(rt::ToUtf8(folder));
        // ListDeviceFolders reads gDirPath and ListShowDeviceFolders reads gShowDevicePath, so
        // both start on the same folder until a test redirects one.
        gDirPath = folder;
        gShowDevicePath = folder;
    }
    // The temporary stream closes at the end of the statement, so the file is on disk before a
    // listing runs.
    void File(const char* name) { std::ofstream(rt::ToUtf8(folder) + "/" + name) << "x"; }
    void Folder(const char* name) { fs::create_directories(rt::ToUtf8(folder) + "/" + name); }
    std::vector<std::u16string> Names() const { return {gFileNames.begin(), gFileNames.end()}; }
    // Listed names carry a trailing NUL, which counts in the comparison: N(u"one.dev") has 8
    // characters, not 7.
    static std::u16string N(const char16_t* s) { return std::u16string(s) + u'\0'; }

    std::u16string folder;
};

TEST_F(ListingTest, DeviceFilesInAscendingUpperCaseOrderWithTrailingNul) {
    struct Case {
        bool talvek;
        std::vector<const char*> files;
        std::vector<const char*> folders;
        std::vector<std::u16string> listed;
    };
    // Letter case does not affect the order: "Alpha" comes before "apex" because L sorts before P,
    // although a plain comparison would also put "Zed" before "apex".
    const Case cases[] = {
        {true, {"beam.dev", "Alpha.dev", "apex.dev"}, {}, {N(u"Alpha.dev"), N(u"apex.dev"), N(u"beam.dev")}},
        // Ordinal on the upper-case form: "[" (0x5B) and "_" (0x5F) sort after "Z".
        {true,
         {"_x.dev", "zed.dev", "ABC.dev", "[1].dev"},
         {},
         {N(u"ABC.dev"), N(u"zed.dev"), N(u"[1].dev"), N(u"_x.dev")}},
        // The extension matches in any letter case; folders count; near misses do not.
        {true,
         {"a.DEV", "b.Dev", "c.devx", "d.dev.bak", "dev", "e.kfx"},
         {"f.dev", "g"},
         {N(u"a.DEV"), N(u"b.Dev"), N(u"f.dev")}},
        {false, {"m.kfx", "n.KFX", "o.dev", "p.kfxx"}, {}, {N(u"m.kfx"), N(u"n.KFX")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files.front());
        // Files of the previous case would be listed again, so the folder is emptied and made
        // anew.
        fs::remove_all(rt::ToUtf8(folder));
        fs::create_directories(rt::ToUtf8(folder));
        for (const char* f : c.files) File(f);
        for (const char* d : c.folders) Folder(d);
        form.talvek = c.talvek;
        EXPECT_EQ(ListDeviceFolders(), static_cast<std::int16_t>(c.listed.size()));
        EXPECT_EQ(Names(), c.listed);
        EXPECT_EQ(gFileNames.LBound(), 0);
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(ListingTest, AShorterListingReplacesALongerOne) {
    // Starts with a longer list; slots left over from it would make the comparison of the whole
    // list fail.
    gFileNames.ReDim(4);
    File("one.dev");
    File("two.dev");
    EXPECT_EQ(ListDeviceFolders(), 2);
    EXPECT_EQ(Names(), (std::vector<std::u16string>{N(u"one.dev"), N(u"two.dev")}));
}

TEST_F(ListingTest, NothingFoundOrMissingFolderLeavesTheNamesAsTheyWere) {
    // The marker has no trailing NUL, so it cannot be mistaken for a name a listing wrote.
    gFileNames = {u"kept"};
    File("note.txt");
    EXPECT_EQ(ListDeviceFolders(), 0);
    EXPECT_TRUE(Messages().empty());

    struct Case {
        bool show;
        const char16_t* path;
    };
    const Case cases[] = {{false, u"/no/such/library"}, {false, u""}, {true, u"/no/such/show"}};
    for (const Case& c : cases) {
        // The check for exactly one prompt holds per case only if the earlier prompts are dropped.
        prompter.Clear();
        // The show listing looks at its folder only when talvek is false, so the show case must
        // turn it off to get the message.
        form.talvek = !c.show;
        (c.show ? gShowDevicePath : gDirPath) = c.path;
        EXPECT_EQ(c.show ? ListShowDeviceFolders() : ListDeviceFolders(), 0);
        ASSERT_EQ(prompter.Shown().size(), 1u);
        EXPECT_EQ(Messages()[0], std::u16string(c.path) + u" - Path Not Exist !!");
        EXPECT_EQ(prompter.Shown()[0].title, QStringLiteral("Error"));
        EXPECT_EQ(prompter.Shown()[0].buttons(), qtkit::vbOKOnly);
    }
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"kept"}));
}

TEST_F(ListingTest, ShowFolderListsSubFoldersWithTheirFilesOnlyForOrvalis) {
    // A subfolder is listed when a .kfx file of the same name stands beside it. The dot in
    // "beam.v2" belongs to the name, so its partner is "beam.v2.kfx". Orphan has no such file, and
    // Zoom and readme.kfx have no folder, which leaves 3 names.
    for (const char* device : {"Wash", "beam.v2", "Spot"}) {
        Folder(device);
        File((std::string(device) + ".kfx").c_str());
    }
    Folder("Orphan"); // its file never came, or a rename took it away
    File("Zoom");
    File("readme.kfx");
    form.talvek = false;
    EXPECT_EQ(ListShowDeviceFolders(), 3);
    EXPECT_EQ(Names(), (std::vector<std::u16string>{N(u"beam.v2"), N(u"Spot"), N(u"Wash")}));

    gFileNames = {u"kept"};
    form.talvek = true;
    // A missing path would give a message if it were looked at; the empty message list shows that
    // the family is tested first.
    gShowDevicePath = u"/no/such/show";
    EXPECT_EQ(ListShowDeviceFolders(), 0);
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"kept"}));
    EXPECT_TRUE(Messages().empty()) << "Talvek does not even look";
}

TEST_F(ListingTest, WithoutAMainWindowTheCallerGetsError91) {
    gMainForm = nullptr;
    const int list = ErrorOf([] { ListDeviceFolders(); });
    const int show = ErrorOf([] { ListShowDeviceFolders(); });
    // The pointer is put back before the results are checked, so a failed check does not leave it
    // null.
    gMainForm = &form;
    EXPECT_EQ(list, rt::ErrObjectNotSet);
    EXPECT_EQ(show, rt::ErrObjectNotSet);
}

TEST_F(ListingTest, BrowseFolderGoesThroughThePrompts) {
    prompter.AnswerFolder(QStringLiteral("/chosen/folder"));
    EXPECT_EQ(BrowseFolder(0, u"Select the library folder"), u"/chosen/folder");
    ASSERT_EQ(prompter.Shown().size(), 1u);
    EXPECT_EQ(prompter.Shown()[0].kind, qtkit::ShownPrompt::Folder);
    EXPECT_EQ(prompter.Shown()[0].text, QStringLiteral("Select the library folder"));

    // A null QString as the answer comes back as an empty path, without an error.
    prompter.AnswerFolder(QString());
    EXPECT_EQ(BrowseFolder(0, u"again"), u"");
}

} // namespace
} // namespace model::testing

namespace model::testing {
namespace {

// A library folder that cannot be read lists nothing and says so, by name,
// instead of showing an empty library.
TEST_F(ListingTest, FolderThatCannotBeReadIsNamed) {
    struct Case {
        const char* name;
        bool talvek;
        bool show;
    };
    for (const Case c : {Case{"Talvek library", true, false}, Case{"Orvalis library", false, false},
                         Case{"show folder", false, true}}) {
        SCOPED_TRACE(c.name);
        prompter.Clear();
        // No folder stands there: a file of that name (a folder without read
        // permission answers the same, but not to the superuser).
        const std::u16string notAFolder = TempPath(u"lib/file.dev");
        std::ofstream(rt::ToUtf8(notAFolder)) << "x";
        // The path exists but is no folder, so the message is the "cannot be read" one and not
        // "Path Not Exist !!".
        gDirPath = gShowDevicePath = notAFolder;
        gFileNames = {u"kept"};
        form.talvek = c.talvek;
        EXPECT_EQ(c.show ? ListShowDeviceFolders() : ListDeviceFolders(), 0);
        EXPECT_EQ(Names(), (std::vector<std::u16string>{u"kept"}));
        EXPECT_EQ(Messages(), (std::vector<std::u16string>{u"The folder " + notAFolder + u" cannot be read."}));
    }
}

} // namespace
} // namespace model::testing
