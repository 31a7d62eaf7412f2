// Renaming a device on the details page: the names refused, the rename kept
// in memory until the device is written under its new name, and what the
// disk looks like after that write (or a failed one).
#include "details/DetailsFixture.h"
#include "model/DeviceList.h"
#include "model/Listing.h"

namespace {

// Drives a rename from the name field to the disk and checks both sides after each step. Written
// puts a device and its picture on disk, Rename changes only the record and the tree node, and
// WriteRenamed turns the page's pending rename into a plan and writes under it. The tests look at
// the old entry, the device folder and the name check before and after that write, in the Orvalis,
// Talvek and show folder layouts. Two parameterized suites follow: names that must be refused with
// nothing changed, and a process that ends halfway through the disk steps.
struct Library : DetailsFixture {
    // A device written into the library, with a picture in its device folder.
    std::int16_t Written(MainForm& f, const QString& name, std::int32_t id, bool withPicture = true) {
        const std::int16_t index = AddDevice(f, name, id);
        // The picture path is set just for this write, which puts the picture into the device
        // folder as Device.bmp. It is cleared again below, so a later write has no source to take
        // a picture from: a Device.bmp found under the new name can then only have come along with
        // the moved folder.
        if (withPicture) gDevices[index].PicturePath = MakePicture(name + QStringLiteral(".bmp")).toStdU16String();
        EXPECT_EQ(WriteToLibrary(index), 0);
        gDevices[index].PicturePath = u"";
        return index;
    }

    // The rename as the user makes it: the name retyped, the page stored.
    static void Rename(MainForm& f, const QString& to) {
        // A failed ASSERT here leaves only this helper, not the test that called it. The store is
        // called directly, without the tab click that brings it about for a user.
        Retype(f.Details.TxtName, to);
        ASSERT_TRUE(f.Details.SaveDeviceToMemory());
    }

    // The save road's write of a device with a pending rename.
    std::u16string WriteRenamed(DetailsPage& page, std::int16_t index, bool succeed = true) {
        // The pending rename has to be read before the write, since RenameWritten ends it. The
        // function returns a value, so ASSERT can't be used in it; the EXPECT with an early return
        // takes its place. The result is the new entry's name, or empty when nothing was written.
        const auto pending = page.PendingRenameOf(index);
        EXPECT_TRUE(pending.has_value());
        if (!pending) return {};
        // The plan takes the old side from the pending rename and the new name from the record,
        // which Rename has already changed.
        const auto plan = model::MakeRenamePlan(*pending, gDevices[index].Name.View());
        // With succeed false the && stops before WriteToLibrary, so a failed write is played
        // without a single file written under the new name. WriteToLibrary reports success as 0,
        // the callback as true.
        const std::u16string entry =
            model::WriteUnderNewName(plan, [&] { return succeed && WriteToLibrary(index) == 0; });
        // The page hears of the write only when there is an entry. After a failure the rename
        // therefore stays pending and the next write can do it.
        if (!entry.empty()) page.RenameWritten(index, entry);
        return entry;
    }

    // Answers from the library folder and not from the records: after a rename to Beam in memory
    // it still finds Spot, until the device is written.
    static bool InTable(const char16_t* name) {
        std::u16string folder = gDirPath;
        return model::CheckNameExist(folder, name) != 0;
    }
};

// The full course in the Orvalis layout, where the .kfx file lies in the library and the device
// folder in the work folder. The first half checks that only memory and tree have changed, the
// second that one write moves file, folder and table entry together.
TEST_F(Library, AnOrvalisRenameWaitsForTheWriteThenMovesEverything) {
    MainForm& f = Open(false);
    const std::int16_t spot = Written(f, QStringLiteral("Spot"), 10);
    Show(f, spot);
    Activate(f);
    // A fatal failure inside Activate only ends Activate, so the test has to stop itself here;
    // without the focus the typed keys would prove nothing.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Exists(Work(QStringLiteral("Spot/Device.bmp"))));

    Rename(f, QStringLiteral("Beam"));
    EXPECT_EQ(NodeOf(f, 10)->text(0), QStringLiteral("Beam"));
    EXPECT_EQ(gDevices[spot].Name.Str(), u"Beam");
    // Typing sets this mark to "1"; a store that went through leaves it empty.
    EXPECT_TRUE(f.Details.TxtNameTag.isEmpty());
    EXPECT_TRUE(Exists(Lib(QStringLiteral("Spot.kfx")))) << "the disk keeps the old device until the write";
    EXPECT_TRUE(Exists(Work(QStringLiteral("Spot/Device.bmp"))));
    EXPECT_TRUE(InTable(u"Spot"));
    const auto pending = f.Details.PendingRenameOf(spot);
    ASSERT_TRUE(pending.has_value());
    EXPECT_EQ(pending->oldName, u"Spot");
    // The old entry is kept with its extension, as the library lists it. It is what the write has
    // to remove later, and the record can no longer supply it once its name is Beam.
    EXPECT_EQ(pending->oldEntry, u"Spot.kfx");

    EXPECT_EQ(WriteRenamed(f.Details, spot), u"Beam.kfx");
    EXPECT_TRUE(Exists(Lib(QStringLiteral("Beam.kfx"))));
    EXPECT_FALSE(Exists(Lib(QStringLiteral("Spot.kfx"))));
    EXPECT_TRUE(Exists(Work(QStringLiteral("Beam/Device.bmp")))) << "the picture follows the device";
    EXPECT_FALSE(Exists(Work(QStringLiteral("Spot"))));
    EXPECT_TRUE(InTable(u"Beam"));
    EXPECT_FALSE(InTable(u"Spot"));
    // The entries in gFileNames end in a NUL character. It is appended on its own because a string
    // built from a literal would stop at the first NUL and lose it.
    EXPECT_EQ(gFileNames[spot], std::u16string(u"Beam.kfx") + u'\0');
    EXPECT_FALSE(f.Details.PendingRenameOf(spot).has_value());
}

// Talvek keeps two folders for a device side by side in the library: Bar.dev with Device.json, and
// Bar with the picture. Both have to be gone under the old name after the write, and neither
// before it.
TEST_F(Library, ATalvekRenameRemovesTheOldEntryFolderAfterTheWrite) {
    MainForm& f = Open(true);
    const std::int16_t bar = Written(f, QStringLiteral("Bar"), 5);
    Show(f, bar);
    ASSERT_TRUE(Exists(Lib(QStringLiteral("Bar.dev/Device.json"))));
    ASSERT_TRUE(Exists(Lib(QStringLiteral("Bar/Device.bmp"))));
    Rename(f, QStringLiteral("Pole"));
    EXPECT_TRUE(Exists(Lib(QStringLiteral("Bar.dev"))));

    EXPECT_EQ(WriteRenamed(f.Details, bar), u"Pole.dev");
    EXPECT_FALSE(Exists(Lib(QStringLiteral("Bar.dev"))));
    EXPECT_FALSE(Exists(Lib(QStringLiteral("Bar"))));
    EXPECT_TRUE(Exists(Lib(QStringLiteral("Pole.dev/Device.json"))));
    EXPECT_TRUE(Exists(Lib(QStringLiteral("Pole/Device.bmp"))));
    EXPECT_FALSE(InTable(u"Bar"));
}

// In a show folder the entry is the bare name, "Spot" and not "Spot.kfx", while the file on disk
// still carries the extension. The write must therefore find Spot.kfx from an entry that doesn't
// name it, or the old file would stay beside Beam.kfx and count as a second device.
TEST_F(Library, AShowFolderRenameMovesTheFolderAndRemovesTheOldFile) {
    MainForm& f = Open(false, SM_SHOW_DEVICE);
    const std::int16_t spot = Written(f, QStringLiteral("Spot"), 10);
    const QString show = QString::fromStdU16String(model::gShowDevicePath) + QLatin1Char('/');
    ASSERT_TRUE(Exists(show + QStringLiteral("Spot.kfx")));
    ASSERT_TRUE(Exists(show + QStringLiteral("Spot/Device.bmp")));
    Show(f, spot);
    Rename(f, QStringLiteral("Beam"));
    EXPECT_TRUE(Exists(show + QStringLiteral("Spot.kfx")));
    EXPECT_EQ(f.Details.PendingRenameOf(spot)->oldEntry, u"Spot");

    EXPECT_EQ(WriteRenamed(f.Details, spot), u"Beam");
    EXPECT_TRUE(Exists(show + QStringLiteral("Beam.kfx")));
    EXPECT_TRUE(Exists(show + QStringLiteral("Beam/Device.bmp")));
    EXPECT_FALSE(Exists(show + QStringLiteral("Spot.kfx"))) << "no old file left behind";
    EXPECT_FALSE(Exists(show + QStringLiteral("Spot")));
    EXPECT_EQ(gFileNames[spot], std::u16string(u"Beam") + u'\0');
}

// The folder of the new name is replaced and not merged: left.txt is gone afterwards and only the
// device's own picture is there.
TEST_F(Library, AFolderLeftUnderTheNewNameMakesWayForTheDevicesOwn) {
    MainForm& f = Open(false);
    const std::int16_t spot = Written(f, QStringLiteral("Spot"), 10);
    QDir().mkpath(Work(QStringLiteral("Beam")));
    WriteFile(Work(QStringLiteral("Beam/left.txt")), "from a device no longer there");
    Show(f, spot);
    Rename(f, QStringLiteral("Beam"));
    EXPECT_EQ(WriteRenamed(f.Details, spot), u"Beam.kfx");
    EXPECT_TRUE(Exists(Work(QStringLiteral("Beam/Device.bmp"))));
    EXPECT_FALSE(Exists(Work(QStringLiteral("Beam/left.txt"))));
}

// A plain file where the device folder should go can't make way as a folder does.
// WriteUnderNewName has to throw before it calls the write, with the old file and folder still in
// place.
TEST_F(Library, AFileUnderTheNewNameStopsTheWriteBeforeAnythingMoves) {
    MainForm& f = Open(false);
    const std::int16_t spot = Written(f, QStringLiteral("Spot"), 10);
    WriteFile(Work(QStringLiteral("Beam")), "a file, no device folder");
    Show(f, spot);
    Rename(f, QStringLiteral("Beam"));
    const auto plan = model::MakeRenamePlan(*f.Details.PendingRenameOf(spot), u"Beam");
    bool wrote = false;
    // The callback both records that it ran and reports success, so a call made too early would
    // show in wrote even if the throw came afterwards.
    EXPECT_THROW(model::WriteUnderNewName(plan, [&] { return wrote = true; }), rt::RuntimeError);
    EXPECT_FALSE(wrote);
    EXPECT_TRUE(Exists(Work(QStringLiteral("Spot/Device.bmp"))));
    EXPECT_TRUE(Exists(Lib(QStringLiteral("Spot.kfx"))));
    EXPECT_TRUE(Exists(Work(QStringLiteral("Beam"))));
}

TEST_F(Library, AFailedWriteLeavesTheOldDeviceWhereItWas) {
    MainForm& f = Open(false);
    const std::int16_t spot = Written(f, QStringLiteral("Spot"), 10);
    Show(f, spot);
    Rename(f, QStringLiteral("Beam"));
    EXPECT_EQ(WriteRenamed(f.Details, spot, false), u"");
    EXPECT_TRUE(Exists(Lib(QStringLiteral("Spot.kfx"))));
    EXPECT_TRUE(Exists(Work(QStringLiteral("Spot/Device.bmp")))) << "the device folder went back";
    EXPECT_FALSE(Exists(Work(QStringLiteral("Beam"))));
    EXPECT_TRUE(InTable(u"Spot"));
    EXPECT_TRUE(f.Details.PendingRenameOf(spot).has_value()) << "still to be done at the next write";
}

// With no picture there is no folder to move, and its absence must not stop the rename. The ASSERT
// makes sure the case is really the one meant before the rename starts.
TEST_F(Library, ADeviceWithoutAWorkFolderIsRenamedToo) {
    MainForm& f = Open(true); // Talvek makes a device folder only for a picture
    const std::int16_t bar = Written(f, QStringLiteral("Bar"), 5, false);
    ASSERT_FALSE(Exists(Lib(QStringLiteral("Bar"))));
    Show(f, bar);
    Rename(f, QStringLiteral("Pole"));
    EXPECT_EQ(WriteRenamed(f.Details, bar), u"Pole.dev");
    EXPECT_TRUE(Exists(Lib(QStringLiteral("Pole.dev"))));
    EXPECT_FALSE(Exists(Lib(QStringLiteral("Bar.dev"))));
}

// A pending rename is measured against the name on disk. Spot to Beam and back to Spot ends where
// it began, so it is dropped; kept, it would have the next write clear away the very entry it had
// just written.
TEST_F(Library, BackToTheStoredNameLeavesNothingToDo) {
    MainForm& f = Open(false);
    const std::int16_t spot = Written(f, QStringLiteral("Spot"), 10);
    Show(f, spot);
    Rename(f, QStringLiteral("Beam"));
    Rename(f, QStringLiteral("Spot"));
    EXPECT_FALSE(f.Details.PendingRenameOf(spot).has_value());
    EXPECT_EQ(NodeOf(f, 10)->text(0), QStringLiteral("Spot"));

    // Retyped as it was: no rename at all.
    Rename(f, QStringLiteral("Spot"));
    EXPECT_FALSE(f.Details.PendingRenameOf(spot).has_value());
    EXPECT_TRUE(Exists(Lib(QStringLiteral("Spot.kfx"))));
}

// The second rename changes only the new side. If it took Beam as the old name, the write would
// look for a Beam that was never on disk and leave Spot.kfx and its folder behind.
TEST_F(Library, TwoRenamesBeforeTheWriteStartFromTheNameOnDisk) {
    MainForm& f = Open(false);
    const std::int16_t spot = Written(f, QStringLiteral("Spot"), 10);
    Show(f, spot);
    Rename(f, QStringLiteral("Beam"));
    Rename(f, QStringLiteral("Wash"));
    EXPECT_EQ(f.Details.PendingRenameOf(spot)->oldName, u"Spot");
    EXPECT_EQ(WriteRenamed(f.Details, spot), u"Wash.kfx");
    EXPECT_FALSE(Exists(Lib(QStringLiteral("Spot.kfx"))));
    EXPECT_TRUE(Exists(Work(QStringLiteral("Wash/Device.bmp"))));
}

// A device whose node is tagged New has no entry on disk yet, so its name changes in the record
// alone and the first write has nothing old to remove.
TEST_F(Library, ANewDeviceHasNoRenameToWaitFor) {
    MainForm& f = Open(false);
    const std::int16_t fresh = AddDevice(f, QStringLiteral("Fresh"), 12, 3, QStringLiteral("New"));
    Show(f, fresh);
    Rename(f, QStringLiteral("Fresher"));
    EXPECT_EQ(gDevices[fresh].Name.Str(), u"Fresher");
    EXPECT_FALSE(f.Details.PendingRenameOf(fresh).has_value());
}

struct RefusedName {
    const char* what;
    QString typed;   // typed into the field
    QString message; // the refusal
};

// GoogleTest finds this overload through the argument's type and prints the label instead of the
// raw bytes of the struct.
void PrintTo(const RefusedName& c, std::ostream* os) { *os << c.what; }

// Takes the parameter interface alone and not TestWithParam, which would bring in a second Test
// base beside the one Library already has.
class RenameRefusal : public Library, public ::testing::WithParamInterface<RefusedName> {};

// Tries each name by both roads to a store: first a click on another tab, then a direct call. Each
// has to show the message once and leave record, node and pending rename alone. Wash is added as a
// second device so that there is a name to collide with.
TEST_P(RenameRefusal, ChangesNothingAndKeepsThePage) {
    const RefusedName c = GetParam();
    MainForm& f = Open(false);
    const std::int16_t spot = Written(f, QStringLiteral("Spot"), 10);
    Written(f, QStringLiteral("Wash"), 11);
    Show(f, spot);
    Activate(f);
    if (HasFatalFailure()) return;
    Retype(f.Details.TxtName, c.typed);
    ClickTab(f.TabDeviceProp, 2);

    ASSERT_EQ(prompter_.MessageTexts(), std::vector<QString>{c.message});
    EXPECT_EQ(prompter_.Shown()[0].title, QStringLiteral("Error"));
    // gCurrentTab counts from 1 and the tab widget from 0, so 1 here and index 0 below are the
    // same page. The refused store has to hold back both, or the widget would show a tab whose
    // page isn't up.
    EXPECT_EQ(gCurrentTab, 1);
    EXPECT_EQ(f.TabDeviceProp->currentIndex(), 0) << "the page keeps its tab";
    EXPECT_EQ(ShownPage(f), 1);
    EXPECT_TRUE(f.Details.TxtName->hasFocus());
    EXPECT_EQ(gDevices[spot].Name.Str(), u"Spot");
    EXPECT_EQ(NodeOf(f, 10)->text(0), QStringLiteral("Spot"));
    EXPECT_FALSE(f.Details.PendingRenameOf(spot).has_value());

    prompter_.Clear();
    EXPECT_FALSE(f.Details.SaveDeviceToMemory()) << "a store refuses it as well";
    EXPECT_EQ(gDevices[spot].Name.Str(), u"Spot");
    EXPECT_EQ(prompter_.MessageTexts(), std::vector<QString>{c.message});
}

// The message repeats the name as typed, blanks and letter case included, although the comparison
// ignores both: " wASH " collides with Wash and is quoted as " wASH ".
const QString kTaken = QStringLiteral("Device %1 exists.\r\nSet new device name.");

// ThirteenChars is 13 characters, one over the limit of 12. Wash.KFX has only 8 and is no device's
// name, so just its extension can refuse it, in capitals too. A name of blanks gets the same
// message as an empty one.
INSTANTIATE_TEST_SUITE_P(
    Names, RenameRefusal,
    ::testing::Values(RefusedName{"blank", QStringLiteral("   "), QStringLiteral("Please Enter Device Name !")},
                      RefusedName{"empty", QString(), QStringLiteral("Please Enter Device Name !")},
                      RefusedName{"dot dot", QStringLiteral(".."),
                                  QStringLiteral("The name .. can't be a file name.\r\nA device name can't be \".\" "
                                                 "or \"..\" nor hold \"\\\" or \"/\".")},
                      RefusedName{"dot", QStringLiteral("."),
                                  QStringLiteral("The name . can't be a file name.\r\nA device name can't be \".\" "
                                                 "or \"..\" nor hold \"\\\" or \"/\".")},
                      RefusedName{"longer than 12", QStringLiteral("ThirteenChars"),
                                  QStringLiteral("The device's name can be up to 12 characters.")},
                      RefusedName{"another device's", QStringLiteral("Wash"), kTaken.arg(QStringLiteral("Wash"))},
                      RefusedName{"another device's, other case and blanks", QStringLiteral(" wASH "),
                                  kTaken.arg(QStringLiteral(" wASH "))},
                      RefusedName{"a device file's extension", QStringLiteral("Wash.KFX"),
                                  QStringLiteral("A device name can't end in \".dev\" or \".kfx\".\r\nSet new "
                                                 "device name.")},
                      RefusedName{
                          "the root's", QStringLiteral("Devices"),
                          QStringLiteral("Devices is the name of the library's root.\r\nSet new device name.")}));

// Typed keys are filtered one by one, so a/b\c arrives as abc. A paste is taken or refused whole:
// with only the slash dropped, ../x would have replaced the selected text by ..x, but abc stays.
TEST_F(Library, SlashesNeverReachTheName) {
    MainForm& f = Open(false);
    Show(f, Written(f, QStringLiteral("Spot"), 10));
    Activate(f);
    if (HasFatalFailure()) return;
    Retype(f.Details.TxtName, QStringLiteral("a/b\\c"));
    EXPECT_EQ(f.Details.TxtName->text(), QStringLiteral("abc"));
    EXPECT_EQ(f.Details.TxtNameTag, QStringLiteral("1")) << "the dropped keys set the mark too";
    QApplication::clipboard()->setText(QStringLiteral("../x"));
    f.Details.TxtName->selectAll();
    f.Details.TxtName->paste();
    EXPECT_EQ(f.Details.TxtName->text(), QStringLiteral("abc"));
}

// A crash in the middle of a rename: the process ends after a step, and the
// next start finds one device with its ID and its picture beside it, under
// the old name or the new.
struct CrashPoint {
    const char* name;
    bool talvek;
    std::int32_t mode;
    bool afterWrite; // the crash comes after the write, before the old name is cleared away
};
void PrintTo(const CrashPoint& c, std::ostream* os) { *os << c.name; }

struct RenameCrash : Library, ::testing::WithParamInterface<CrashPoint> {};

// Whichever name survives is right, as long as it is the only one and is complete. The test
// therefore first finds out which entry is there and then checks picture, ID and listing under
// that name.
TEST_P(RenameCrash, LeavesOneDeviceWithItsPicture) {
    const CrashPoint c = GetParam();
    MainForm& f = Open(c.talvek, c.mode);
    const std::int16_t spot = Written(f, QStringLiteral("Spot"), 10);
    Show(f, spot);
    Rename(f, QStringLiteral("Beam"));
    {
        // The disk steps are run by hand, because WriteUnderNewName would go on to clear away the
        // old name or put the folder back. The object ends with this block, and the checks below
        // look at the disk as it is after that.
        model::DeviceRenameOnDisk rename(model::MakeRenamePlan(*f.Details.PendingRenameOf(spot), u"Beam"));
        rename.Begin();
        if (c.afterWrite) {
            ASSERT_EQ(WriteToLibrary(spot), 0);
        }
        // The process ends here: neither Finish nor Undo runs.
    }
    const bool show = c.mode != SM_NORMAL;
    const QString entries =
        show ? QString::fromStdU16String(model::gShowDevicePath) : QString::fromStdU16String(gDirPath);
    const QString ext = c.talvek ? QStringLiteral(".dev") : QStringLiteral(".kfx");
    // One entry is demanded at both crash points. After the write the old one may not still stand
    // as Spot.kfx beside Beam.kfx; before it, Spot must still be there to load.
    QStringList devices;
    for (const QString& name : {QStringLiteral("Spot"), QStringLiteral("Beam")})
        if (Exists(entries + QLatin1Char('/') + name + ext)) devices << name;
    // Has to be an ASSERT: front() below needs at least one entry.
    ASSERT_EQ(devices.size(), 1) << devices.join(QStringLiteral(", ")).toStdString();
    if (show) {
        ASSERT_EQ(model::ListShowDeviceFolders(), 1) << "a folder the rename left behind is no device";
        EXPECT_EQ(FileEntry(0), devices.front());
    }
    const QString name = devices.front();
    EXPECT_TRUE(Exists(Work(name + QStringLiteral("/Device.bmp")))) << "the picture beside " << name.toStdString();

    // Loads the device into a fresh record, so that the ID comes from the disk and not from
    // gDevices, which never lost it.
    model::SafeArray<model::DeviceRecord> back(0, 0);
    model::InitDeviceSteps(back[0]);
    std::u16string folder = entries.toStdU16String();
    EXPECT_EQ(model::LoadSingleDevice(folder, folder, name.toStdU16String(), c.talvek ? 0 : 1, back, 0), 0);
    EXPECT_EQ(back[0].Id, 10);
    if (!show) {
        // The name passed in is left out of the search. With an unrelated name ID 10 is found,
        // with the device's own name it isn't; together the two results show that exactly this
        // device holds it.
        EXPECT_EQ(model::CheckIdExist(folder, 10, u"Other"), 1);
        EXPECT_EQ(model::CheckIdExist(folder, 10, name.toStdU16String()), 0) << "no second device holds the ID";
    }
}

// GoogleTest takes only letters, digits and underscores in a generated test name, so these labels
// have no blanks, unlike the labels of the refused names.
INSTANTIATE_TEST_SUITE_P(Steps, RenameCrash,
                         ::testing::Values(CrashPoint{"OrvalisBeforeTheWrite", false, SM_NORMAL, false},
                                           CrashPoint{"OrvalisAfterTheWrite", false, SM_NORMAL, true},
                                           CrashPoint{"TalvekBeforeTheWrite", true, SM_NORMAL, false},
                                           CrashPoint{"TalvekAfterTheWrite", true, SM_NORMAL, true},
                                           CrashPoint{"ShowFolderBeforeTheWrite", false, SM_SHOW_DEVICE, false},
                                           CrashPoint{"ShowFolderAfterTheWrite", false, SM_SHOW_DEVICE, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
