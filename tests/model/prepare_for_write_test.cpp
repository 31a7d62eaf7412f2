/*
 * Puts a device record and its folder into a chosen state, runs PrepareDeviceForWriteData, and
 * checks the texts and paths left in the record, the files on disk and the failures collected by
 * the prompter. The record is edited in place through Dev() and Par(), so the expectations read
 * what the preparation changed. Picture and icon sources lie in pick and their copies in Folder();
 * gWorkDirPath and the family decide where that folder is and what is stored there. One test calls
 * the single-file helpers directly.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FreshProcess.h"
#include "PreparationFixture.h"
#include "model/DevicePictures.h"
#include "model/DevicePreparation.h"

namespace model::testing {
namespace {

using ForWriteTest = PreparationTest;

TEST_F(ForWriteTest, EmptyTextsAreWrittenAsOneBlank) {
    const int s = Place(kCyan, 1);
    DeviceRecord& d = Dev();
    d.Comment = u"";
    d.ShortName = u"";
    Par(s).Name = u"";
    // ReDimPreserve takes the upper bound, so the list has elements 0 to 2. Element 1 gets a name
    // that must survive, while the empty ones on both sides of it must turn into blanks.
    Par(s).Steps.Items.ReDimPreserve(2);
    Par(s).Steps.Items[1].Name = u"Half";
    d.Control.Steps[3].Name = u"";
    d.Control.Steps[23].Name = u"";
    PrepareDeviceForWriteData(dev);
    EXPECT_EQ(d.Comment, u" ");
    EXPECT_EQ(d.ShortName, u" ");
    EXPECT_EQ(Par(s).Name, u" ");
    EXPECT_EQ(Par(s).Steps.Items[0].Name, u" ");
    EXPECT_EQ(Par(s).Steps.Items[1].Name, u"Half");
    EXPECT_EQ(Par(s).Steps.Items[2].Name, u" ") << "every element of the list, not only the counted ones";
    EXPECT_EQ(Par(100).Name, u" ") << "free slots too";
    EXPECT_EQ(d.Control.Steps[3].Name, u" ");
    EXPECT_EQ(d.Control.Steps[23].Name, u" ");
    EXPECT_TRUE(fs::is_directory(Folder())) << "the Orvalis device folder is made";
    EXPECT_TRUE(Reports().empty());

    // An empty device name becomes a blank, and so does its folder's name.
    dev = NewDevice(u"");
    PrepareDeviceForWriteData(dev);
    EXPECT_EQ(Dev().Name, u" ");
    EXPECT_TRUE(fs::is_directory(work / " "));
}

TEST_F(ForWriteTest, AControlNameWithoutLettersBecomesControl) {
    struct Case {
        std::u16string name;
        std::u16string after;
    };
    // Length matters: a single character is kept whatever it is, so 7 and one blank stay, while 12
    // and two blanks are replaced. Digits and blanks do not save a longer name, but the backslash
    // in the last case does. Kept names are not trimmed.
    const Case cases[] = {
        {u"", u"Control"}, {u"12", u"Control"}, {u"  ", u"Control"},    {u" 1 ", u"Control"},     {u"x", u"x"},
        {u"7", u"7"},      {u" ", u" "},        {u"Lamp 2", u"Lamp 2"}, {u" reset ", u" reset "}, {u"12\\", u"12\\"},
    };
    for (const Case& c : cases) {
        Dev().Control.ControlName = c.name;
        PrepareDeviceForWriteData(dev);
        EXPECT_EQ(Dev().Control.ControlName.Str(), c.after) << rt::ToUtf8(c.name);
    }
}

// The picture the user chose is the one found next time, whatever its format.
TEST_F(ForWriteTest, TheChosenPictureIsStoredUnderTheNameTheLookupFinds) {
    // stored is the file expected after the call, removed the other extension, which must go.
    // converted picks the comparison: BMP and ICO sources are copied byte for byte, the other
    // formats are decoded and stored as a bitmap.
    struct Case {
        const char* file;
        const char* format;
        const char* stored;
        const char* removed;
        bool converted;
    };
    const Case cases[] = {
        {"a.bmp", "BMP", "Device.bmp", "Device.ico", false}, {"b.BMP", "BMP", "Device.bmp", "Device.ico", false},
        {"c.ico", "ICO", "Device.ico", "Device.bmp", false}, {"d.ICO", "ICO", "Device.ico", "Device.bmp", false},
        {"e.jpg", "JPG", "Device.bmp", "Device.ico", true},  {"f.jpeg", "JPG", "Device.bmp", "Device.ico", true},
        {"g.gif", "GIF", "Device.bmp", "Device.ico", true},  {"h.png", "PNG", "Device.bmp", "Device.ico", true},
    };
    // Raised before use, so the requested widths run from 5 to 12 and a bitmap left by an earlier
    // case cannot pass for the new one.
    int width = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteFile(Folder() / "Device.bmp", "old bmp");
        WriteFile(Folder() / "Device.ico", "old ico");
        const fs::path source = pick / c.file;
        WriteImage(source, c.format, ++width);
        Dev().PicturePath = U(source);
        PrepareDeviceForWriteData(dev);
        EXPECT_TRUE(Reports().empty());
        EXPECT_TRUE(Dev().PicturePath.IsEmpty()) << "a copied picture is not copied again";
        EXPECT_FALSE(fs::exists(Folder() / c.removed));
        const fs::path stored = Folder() / c.stored;
        ASSERT_TRUE(fs::exists(stored));
        EXPECT_EQ(GetDevPicPath(U(Folder())), U(stored));
        if (c.converted) {
            QImage back(QString::fromStdString(stored.string()), "BMP");
            // The GIF case requests width 11 but expects 1, as Qt reads GIF and has no writer for
            // it. A failed decode gives a null image of width 0, which fails here too.
            EXPECT_EQ(back.width(), std::string(c.format) == "GIF" ? 1 : width) << "a bitmap of the chosen picture";
        } else {
            EXPECT_EQ(ReadFile(stored), ReadFile(source));
        }
        int pictures = 0;
        for (const auto& e : fs::directory_iterator(Folder())) pictures += e.path().stem() == "Device";
        EXPECT_EQ(pictures, 1);
    }
}

// Picture copies of a killed save stay in the device folder: the next
// session's first copy into that folder removes those of ended processes and
// leaves a running one's.
TEST_F(ForWriteTest, CopiesLeftByEndedProcessesGoAtTheNextSessionsFirstCopy) {
    // A child that exits at once supplies the number of an ended process. It must be reaped before
    // the number is used: until waitpid returns, the dead child remains as a zombie and can still
    // look alive.
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string gone = std::to_string(ended);
    const std::string running = std::to_string(::getpid());
    // Two name patterns carry the process number followed by a further number, one ending in .tmp
    // and one with .tmp in the middle. Both have to be recognised.
    const std::vector<fs::path> stale = {Folder() / (".quorbel-" + gone + "-0.tmp"),
                                         Folder() / (".quorbel-" + gone + "-17.tmp"),
                                         Folder() / (".Device.bmp.tmp-" + gone + "-2")};
    // Each of these misses one condition for removal: the first names a live process, the second
    // has no process number, the third lacks the leading dot.
    const std::vector<fs::path> kept = {Folder() / (".quorbel-" + running + "-0.tmp"), Folder() / ".quorbel-notes.tmp",
                                        Folder() / ("quorbel-" + gone + "-1.tmp")};
    for (const fs::path& p : stale) WriteFile(p, "half");
    for (const fs::path& p : kept) WriteFile(p, "someone else's");
    WriteFile(pick / "new.ico", "new");
    Dev().PicturePath = U(pick / "new.ico");
    // The cleanup belongs to a session's first copy into the folder, and this process may have
    // copied already. The lambda returns its failure as text, empty for success. The running
    // number is that of the test process itself, which stays alive meanwhile.
    EXPECT_EQ(test_support::InFreshProcess([&] {
                  PrepareDeviceForWriteData(dev);
                  return ReadFile(Folder() / "Device.ico") == "new" ? std::string() : "the picture is not copied";
              }),
              "");
    for (const fs::path& p : stale) EXPECT_FALSE(fs::exists(p)) << p;
    for (const fs::path& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
}

// Source and target are the same file here. Removing or truncating the target before reading the
// source would lose the picture, so its content is compared; the other extension still has to go.
TEST_F(ForWriteTest, ChoosingTheFoldersOwnPictureCopiesNothing) {
    WriteFile(Folder() / "Device.bmp", "mine");
    WriteFile(Folder() / "Device.ico", "old");
    Dev().PicturePath = U(Folder() / "Device.bmp");
    PrepareDeviceForWriteData(dev);
    EXPECT_EQ(ReadFile(Folder() / "Device.bmp"), "mine");
    EXPECT_FALSE(fs::exists(Folder() / "Device.ico"));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ForWriteTest, AMissingOrBrokenPictureIsReportedAndTheOldOneStays) {
    for (const char* file : {"gone.bmp", "broken.jpg"}) {
        prompter.Clear();
        WriteFile(Folder() / "Device.bmp", "old");
        if (std::string(file) == "broken.jpg") WriteFile(pick / file, "not a picture");
        Dev().PicturePath = U(pick / file);
        Dev().Params[0].Name = u"";
        PrepareDeviceForWriteData(dev);
        EXPECT_TRUE(Reported(u"CopyDevPicPath")) << file;
        EXPECT_EQ(ReadFile(Folder() / "Device.bmp"), "old");
        EXPECT_EQ(Dev().Params[0].Name, u" ") << "the preparation goes on";
        for (const auto& e : fs::directory_iterator(Folder()))
            EXPECT_EQ(e.path().extension(), ".bmp") << "no temporary file left: " << e.path();
    }
}

TEST_F(ForWriteTest, ARemovedPictureGoesUnderBothNames) {
    WriteFile(Folder() / "Device.bmp", "b");
    WriteFile(Folder() / "Device.ico", "i");
    // The flag takes effect while PicturePath is empty and is then cleared, so one request deletes
    // once. A chosen path takes precedence and leaves it set, as the second half shows.
    form.delDevPic = true;
    PrepareDeviceForWriteData(dev);
    EXPECT_FALSE(fs::exists(Folder() / "Device.bmp"));
    EXPECT_FALSE(fs::exists(Folder() / "Device.ico"));
    EXPECT_EQ(GetDevPicPath(U(Folder())), u"");
    EXPECT_FALSE(form.delDevPic);

    // With a picture chosen, the flag waits.
    form.delDevPic = true;
    WriteImage(pick / "p.bmp", "BMP", 2);
    Dev().PicturePath = U(pick / "p.bmp");
    PrepareDeviceForWriteData(dev);
    EXPECT_TRUE(form.delDevPic);
    EXPECT_TRUE(fs::exists(Folder() / "Device.bmp"));
}

// In this family the folder is made on demand: the first call has an icon but no picture and must
// leave no folder, the second has a picture and creates it. The icon keeps its full source path
// both times.
TEST_F(ForWriteTest, TalvekKeepsItsPictureInTheDeviceFolderAndNoIcons) {
    UseFamily(true);
    dev = NewDevice(u"Wash");
    const int s = Place(kCyan, 1);
    WriteFile(pick / "icon.bmp", "icon");
    Par(s).Steps.Items[0].IconFile = U(pick / "icon.bmp");
    PrepareDeviceForWriteData(dev);
    EXPECT_FALSE(fs::exists(Folder())) << "no folder without a picture";
    EXPECT_EQ(Par(s).Steps.Items[0].IconFile.Str(), U(pick / "icon.bmp"));

    WriteImage(pick / "wash.jpg", "JPG", 3);
    Dev().PicturePath = U(pick / "wash.jpg");
    PrepareDeviceForWriteData(dev);
    EXPECT_EQ(GetDevPicPath(GetDeviceFolder(u"Wash")), U(Folder() / "Device.bmp"));
    EXPECT_EQ(Par(s).Steps.Items[0].IconFile.Str(), U(pick / "icon.bmp"));
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(Folder())) ++files;
    EXPECT_EQ(files, 1);

    // In the show modes the show folder holds the device folders.
    gLoadMode = SM_SHOW_DEVICE;
    EXPECT_EQ(GetDeviceFolder(u"Wash"), gShowDevicePath + u"/Wash");
    gLoadMode = SM_NEW_DEVICE;
    // The explicit length 6 keeps the embedded null and the x after it in the string; the folder
    // name must end at the null, giving Wash.
    EXPECT_EQ(GetDeviceFolder(std::u16string(u"Wash\0x", 6)), gShowDevicePath + u"/Wash");
}

// A Talvek folder is there for the picture alone: when it cannot be made or
// found, the picture fails and the rest of the preparation is done.
TEST_F(ForWriteTest, ATalvekPictureFolderThatCannotBeMadeFailsOnlyThePicture) {
    UseFamily(true);
    dev = NewDevice(u"Wash");
    const int s = Place(kCyan, 1);
    WriteImage(pick / "wash.bmp", "BMP", 2);
    // base becomes gWorkDirPath. picture chooses between a picture to copy and a request to delete
    // one, and a null reported means that no report may appear.
    struct Case {
        std::u16string base;
        bool picture;
        const char16_t* reported;
    };
    const Case cases[] = {
        {U(work / "missing"), true, u"CopyDevPicPath"},
        {u"relative", true, u"CopyDevPicPath"},
        {u"relative", false, nullptr}, // a removed picture: nothing to look in
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rt::ToUtf8(c.base) + (c.picture ? " picture" : " removed"));
        prompter.Clear();
        gWorkDirPath = c.base;
        Dev().PicturePath = c.picture ? U(pick / "wash.bmp") : u"";
        form.delDevPic = !c.picture;
        Par(s).Name = u"";
        Dev().Control.ControlName = u"";
        PrepareDeviceForWriteData(dev);
        if (c.reported) {
            EXPECT_TRUE(Reported(c.reported));
        }
        // An exact count, so the picture failure must not be followed by a second report for the
        // preparation as a whole.
        EXPECT_EQ(Reports().size(), c.reported ? 1u : 0u);
        EXPECT_FALSE(form.delDevPic);
        EXPECT_EQ(Par(s).Name, u" ");
        EXPECT_EQ(Dev().Control.ControlName, u"Control");
    }
    EXPECT_FALSE(fs::exists(work / "missing"));
}

TEST_F(ForWriteTest, ChosenStepIconsAreCopiedAndStoredByTheirBareNames) {
    const int s = Place(kCyan, 1);
    Par(s).Instance = 2;
    Par(s).Steps.Items.ReDimPreserve(3);
    auto& steps = Par(s).Steps.Items;
    const std::int16_t icon = IconNumber(kCyan, 2);
    WriteFile(pick / "open.bmp", "open");
    WriteFile(pick / "closed.ICO", "closed");
    // The planted files cover three situations: step 1 has a stale file with the other extension,
    // step 3 chooses the file it already owns, and step 4 has a file but no icon. File names count
    // steps from 1 and the list from 0, so steps[0] is step 1.
    WriteFile(Folder() / IconName(icon, 1, "ico"), "old ico of step 1");
    WriteFile(Folder() / IconName(icon, 3, "bmp"), "own");
    WriteFile(Folder() / IconName(icon, 4, "bmp"), "taken away");
    steps[0].IconFile = U(pick / "open.bmp");
    steps[1].IconFile = U(pick / "closed.ICO");
    steps[2].IconFile = U(Folder() / IconName(icon, 3, "bmp")); // its own file
    steps[3].IconFile = u"";
    // The same source serves a parameter step and a control step, so it has to be copied and not
    // moved. Element 4 gives step number 5 in the file name.
    Dev().Control.Steps[4].IconFile = U(pick / "open.bmp");
    PrepareDeviceForWriteData(dev);
    EXPECT_TRUE(Reports().empty());

    EXPECT_EQ(steps[0].IconFile.Str(), rt::FromUtf8(IconName(icon, 1, "bmp")));
    EXPECT_EQ(ReadFile(Folder() / IconName(icon, 1, "bmp")), "open");
    EXPECT_FALSE(fs::exists(Folder() / IconName(icon, 1, "ico"))) << "the other extension goes";
    EXPECT_EQ(steps[1].IconFile.Str(), rt::FromUtf8(IconName(icon, 2, "ico")));
    EXPECT_EQ(ReadFile(Folder() / IconName(icon, 2, "ico")), "closed");
    EXPECT_EQ(steps[2].IconFile.Str(), rt::FromUtf8(IconName(icon, 3, "bmp")));
    EXPECT_EQ(ReadFile(Folder() / IconName(icon, 3, "bmp")), "own");
    EXPECT_FALSE(fs::exists(Folder() / IconName(icon, 4, "bmp")));
    EXPECT_EQ(Dev().Control.Steps[4].IconFile.Str(), rt::FromUtf8(IconName(kControlIconNumber, 5, "bmp")));
    EXPECT_EQ(ReadFile(pick / "open.bmp"), "open") << "sources stay";
}

// Steps moved: each chosen source is another step's icon file of the folder.
TEST_F(ForWriteTest, SwappedStepIconsAreNeitherLostNorMixedUp) {
    const int s = Place(kGobo, 1);
    Par(s).Steps.Items.ReDimPreserve(4);
    auto& steps = Par(s).Steps.Items;
    const std::int16_t icon = IconNumber(kGobo, 0);
    const fs::path f1 = Folder() / IconName(icon, 1, "bmp");
    const fs::path f2 = Folder() / IconName(icon, 2, "ico");
    const fs::path f3 = Folder() / IconName(icon, 3, "bmp");
    const fs::path f5 = Folder() / IconName(icon, 5, "bmp");
    WriteFile(f1, "one");
    WriteFile(f2, "two");
    WriteFile(f3, "three");
    WriteFile(f5, "five");
    // Handled one after the other, step 1 would write its .ico and delete its .bmp, the very file
    // step 2 still needs. The sources therefore have to be secured before old files are
    // overwritten or removed.
    steps[0].IconFile = U(f2); // step 1 takes step 2's icon
    steps[1].IconFile = U(f1); // and step 2 step 1's
    // An empty IconFile deletes the step's own file, here the .bmp of step 3, so step 4 must have
    // its content before that happens.
    steps[2].IconFile = u"";   // step 3 lost its icon ...
    steps[3].IconFile = U(f3); // ... which moved to step 4
    // A bare name is the form a preparation leaves behind: it marks an icon already in place, not
    // a source to copy.
    steps[4].IconFile = rt::FromUtf8(IconName(icon, 5, "bmp"));
    PrepareDeviceForWriteData(dev);
    EXPECT_TRUE(Reports().empty());

    EXPECT_EQ(ReadFile(Folder() / IconName(icon, 1, "ico")), "two");
    EXPECT_EQ(ReadFile(Folder() / IconName(icon, 2, "bmp")), "one");
    EXPECT_EQ(ReadFile(Folder() / IconName(icon, 4, "bmp")), "three");
    EXPECT_FALSE(fs::exists(f3));
    EXPECT_FALSE(fs::exists(f2)) << "step 2's other extension";
    EXPECT_EQ(steps[0].IconFile.Str(), rt::FromUtf8(IconName(icon, 1, "ico")));
    EXPECT_EQ(steps[1].IconFile.Str(), rt::FromUtf8(IconName(icon, 2, "bmp")));
    EXPECT_EQ(steps[3].IconFile.Str(), rt::FromUtf8(IconName(icon, 4, "bmp")));
    EXPECT_FALSE(fs::exists(f1)) << "step 1's other extension, read before it went";
    EXPECT_EQ(ReadFile(f5), "five") << "a step keeping its bare name keeps its file";
    EXPECT_EQ(steps[4].IconFile.Str(), rt::FromUtf8(IconName(icon, 5, "bmp")));
    for (const auto& e : fs::directory_iterator(Folder()))
        EXPECT_NE(e.path().extension(), ".tmp") << "no temporary file left";
}

// A failed step stays as it was and does not stop the next one: the first element keeps its full
// path, the second is copied and gets its bare name.
TEST_F(ForWriteTest, AMissingIconSourceKeepsTheStepsPath) {
    const int s = Place(kCyan, 1);
    Par(s).Steps.Items.ReDimPreserve(1);
    auto& steps = Par(s).Steps.Items;
    WriteFile(pick / "ok.bmp", "ok");
    steps[0].IconFile = U(pick / "gone.bmp");
    steps[1].IconFile = U(pick / "ok.bmp");
    PrepareDeviceForWriteData(dev);
    EXPECT_TRUE(Reported(u"CopyStepIconName"));
    EXPECT_EQ(steps[0].IconFile.Str(), U(pick / "gone.bmp"));
    EXPECT_EQ(steps[1].IconFile.Str(), rt::FromUtf8(IconName(IconNumber(kCyan, 0), 2, "bmp")));
}

// Upper bound 255 gives 256 elements, and the last one is step 256. That number does not fit in 8
// bits: a byte counter would wrap to 0 and produce another file name.
TEST_F(ForWriteTest, TheLastOfTwoHundredFiftySixStepsGetsItsIcon) {
    const int s = Place(kFocus, 1);
    Par(s).Steps.Items.ReDimPreserve(255);
    Par(s).Steps.Count = 256;
    WriteFile(pick / "last.bmp", "last");
    Par(s).Steps.Items[255].IconFile = U(pick / "last.bmp");
    PrepareDeviceForWriteData(dev);
    const std::string name = IconName(IconNumber(kFocus, 0), 256, "bmp");
    // Checks the test's own helper; if IconName wrapped the number as well, both sides would agree
    // on a wrong name.
    EXPECT_NE(name.find("_256.bmp"), std::string::npos);
    EXPECT_EQ(ReadFile(Folder() / name), "last");
}

TEST_F(ForWriteTest, SingleFileHelpers) {
    const std::u16string folder = U(Folder());
    fs::create_directories(Folder());
    WriteFile(pick / "x.bmp", "x");
    EXPECT_EQ(CopyStepIconName(folder, U(pick / "x.bmp"), 512, 3), folder + u"/0512_003.bmp");
    EXPECT_EQ(GetStepIconName(folder, 512, 3), u"0512_003.bmp");
    // Numbers are padded to four and three digits but not cut, so 7 gives 0007 while 25755 keeps
    // its five digits.
    EXPECT_EQ(StepIconFileName(7, 12, u"ico"), u"0007_012.ico");
    EXPECT_EQ(StepIconFileName(25755, 256, u"bmp"), u"25755_256.bmp");
    EXPECT_EQ(CopyStepIconName(folder, U(pick / "none.bmp"), 512, 4), u"");
    EXPECT_TRUE(Reported(u"CopyStepIconName"));
    DeleteStepIconName(folder, 512, 3);
    EXPECT_EQ(GetStepIconName(folder, 512, 3), u"");
    EXPECT_EQ(GetDevPicPath(u"relative"), u"");
}

// With this family a bad device folder is reported under PrepareDeviceForWriteData itself, whereas
// the Talvek test above expects a picture failure and nothing more.
TEST_F(ForWriteTest, ADeviceNameThatIsNoFolderNameStopsThePreparation) {
    // With sub in place, sub/inner could be created, so the refusal must come from the name and
    // not from a missing parent.
    fs::create_directories(work / "sub");
    for (const char16_t* name : {u"../escape", u"sub/inner", u".."}) {
        prompter.Clear();
        Dev().Name = name;
        Dev().Params[0].Name = u"";
        PrepareDeviceForWriteData(dev);
        EXPECT_TRUE(Reported(u"PrepareDeviceForWriteData")) << rt::ToUtf8(name);
        EXPECT_FALSE(fs::exists(work.parent_path() / "escape"));
        EXPECT_FALSE(fs::exists(work / "sub" / "inner"));
    }
    gWorkDirPath = u"relative";
    Dev().Name = u"Spot";
    prompter.Clear();
    PrepareDeviceForWriteData(dev);
    EXPECT_TRUE(Reported(u"PrepareDeviceForWriteData")) << "a relative base folder";
    EXPECT_FALSE(fs::exists(fs::current_path() / "relative"));

    gWorkDirPath = U(work / "missing");
    prompter.Clear();
    PrepareDeviceForWriteData(dev);
    EXPECT_TRUE(Reported(u"PrepareDeviceForWriteData")) << "the base folder must exist";
}

} // namespace
} // namespace model::testing
