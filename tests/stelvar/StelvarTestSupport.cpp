/*
 * Supplies what device tests need around the functions that write and load devices: temporary
 * folders, argument buffers, sample records, calls with the arguments filled in, and comparisons.
 * A typical path builds a record with SmallDevice or PopulatedDevice, stores it through Write,
 * loads it through LoadOne into an array, possibly one prepared by ReceiveTemplate, and compares
 * the two with ExpectSameDevice or Image. ProgressLog records the load callbacks in the meantime,
 * through a file-wide pointer that serves one log at a time.
 */
#include "StelvarTestSupport.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "runtime/Text.h"

namespace stelvar_test {

using model::ControlStep;
using model::DeviceParam;
using model::ParamStep;

// The process id keeps parallel test processes apart and the counter keeps folders within one
// process apart. The random part covers a folder left behind by an earlier process that had the
// same id.
TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    path_ = fs::temp_directory_path() / ("stelvar-test-" + std::to_string(::getpid()) + "-" +
                                         std::to_string(counter++) + "-" + std::to_string(rd()));
    fs::create_directories(path_);
}

// Both calls take an error_code, so a failed clean-up throws nothing out of the destructor. Owner
// rights are restored first because a test may have taken them away, and a folder without write
// permission cannot be emptied. Only the top folder is treated this way, not its subfolders.
TempDir::~TempDir() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

// May be called again with the same name, as an existing folder is no error; missing parents of a
// nested name are created too.
std::string TempDir::Sub(const std::string& name) const {
    fs::path p = path_ / name;
    fs::create_directories(p);
    return p.string();
}

// Converts to code page bytes first, so a character the code page does not hold arrives as "?".
Arg::Arg(std::u16string_view text) : Arg(rt::ToCodePage(text)) {}

// The bytes are copied and a NUL is appended, so even empty text gives a buffer of one byte.
Arg::Arg(const std::string& bytes) : buf_(bytes.begin(), bytes.end()) { buf_.push_back('\0'); }

namespace {

// The count must not be negative: the cast to size_t would turn -1 into a huge length.
std::u16string Blanks(int n) { return std::u16string(static_cast<std::size_t>(n), u' '); }

// The digits and the minus sign are ASCII, so widening them char by char gives correct UTF-16.
std::u16string Num(long long v) {
    std::string s = std::to_string(v);
    return std::u16string(s.begin(), s.end());
}

// The comma after each number keeps neighbours apart; without it 1 and 23 would look the same as
// 12 and 3.
void AppendInt(std::string& out, long long v) {
    out += std::to_string(v);
    out += ',';
}

// The quotes make empty texts and trailing blanks visible when two images are compared.
void AppendText(std::string& out, const automation::Bstr& b) {
    out += '"';
    out += rt::ToUtf8(b.View());
    out += "\",";
}

} // namespace

// Turns one slot into a used parameter with consecutive step ranges of ten values: step 0 covers 0
// to 9, step 2 covers 20 to 29. Up to 25 steps fit into a byte this way; beyond that the casts
// wrap. The parameter counts of the record are left alone, so the caller has to set them.
void UseSlot(DeviceRecord& d, int slot, std::uint8_t type, int steps) {
    DeviceParam& p = d.Params[slot];
    p.Type = type;
    p.InstanceMark = 0;
    p.Flags = 24;
    p.Steps.Count = steps;
    // The upper bound is inclusive. With zero steps the array still gets one element, since the
    // bound would otherwise be -1.
    p.Steps.Items.ReDim(0, std::max(steps, 1) - 1);
    for (int k = 0; k < steps; ++k) {
        ParamStep& s = p.Steps.Items[k];
        s.MinLow = static_cast<std::uint8_t>(k * 10);
        s.MaxLow = static_cast<std::uint8_t>(k * 10 + 9);
        s.Name = u"Step " + Num(k);
    }
    for (auto& w : p.Wheels.Slots) w.Wheel = model::kFreeWheel;
    p.Name = u"Param " + Num(slot);
    d.Offsets[slot].Coarse = static_cast<std::uint8_t>(slot);
    d.Offsets[slot].Fine = model::kNoOffset;
}

// Builds an empty record whose texts are already blank-filled to fixed widths and whose slots are
// marked with 255. The family decides two sizes: Talvek gets step names of 6 blanks and 8 named
// control steps, the other family 24 of each.
DeviceRecord ReceiveTemplate(Family family) {
    bool talvek = family == Family::Talvek;
    DeviceRecord d;
    d.Comment = Blanks(128);
    d.Name = Blanks(13);
    d.ShortName = Blanks(3);
    d.PicturePath = u"";
    d.Flags = 1;
    d.ExternPar = 255;
    std::u16string stepName = Blanks(talvek ? 6 : 24);
    for (int i = 0; i < model::kParamSlots; ++i) {
        DeviceParam& p = d.Params[i];
        p.Name = Blanks(32);
        p.Flags = 24;
        p.Type = 255;
        p.InstanceMark = 255;
        p.Steps.Count = 1;
        // Bounds 0 to 255 allocate 256 steps although Count says 1. Code that uses such a record
        // must not take the allocated size for the number of steps in use.
        p.Steps.Items.ReDim(0, 255);
        for (int k = 0; k < 256; ++k) {
            ParamStep& s = p.Steps.Items[k];
            s.Name = stepName;
            s.MaxLow = 255;
        }
        for (auto& w : p.Wheels.Slots) w.Wheel = model::kFreeWheel;
        d.Offsets[i].Fine = 255;
        d.Offsets[i].Coarse = 255;
    }
    d.Control.ControlName = Blanks(32);
    d.Control.Offset = 255;
    d.Control.Count = 1;
    for (int k = 0; k < (talvek ? 8 : 24); ++k) d.Control.Steps[k].Name = stepName;
    return d;
}

// Fills a record with values computed from slot and step numbers, so each run gives the same data.
// The fields use different factors and remainders, which makes a swapped field or a shifted slot
// show up as a difference. Some slots carry extremes on purpose: 3 for flags, 5 for steps and 7
// for wheels.
DeviceRecord PopulatedDevice(Family family) {
    bool talvek = family == Family::Talvek;
    DeviceRecord d;
    d.Id = 12345;
    d.ParCount = 128;
    // Differs from ParCount so that mixing up the two fields is noticed.
    d.ParCountCopy = 127;
    d.ExternPar = 77;
    d.FamilyId = 42;
    d.Flags = 1 | 0x40 | 0x100000;
    d.PanSpan = -540;
    d.TiltSpan = 270;
    d.UseControl = 255;
    for (int i = 0; i < model::kParamSlots; ++i) {
        DeviceParam& p = d.Params[i];
        // The remainder runs from 0 to 68, and odd Talvek slots add 128: slot 1 gets 129, slot 71
        // gets 2 + 128 = 130. The highest possible value is 196, well clear of the 255 that
        // ReceiveTemplate puts into its slots.
        p.Type = static_cast<std::uint8_t>(i % 69 + (talvek && i % 2 ? 128 : 0));
        p.InstanceMark = static_cast<std::uint8_t>(i % 4);
        p.HomeLow = static_cast<std::uint8_t>(i);
        p.HomeHigh = static_cast<std::uint8_t>(255 - i);
        p.LibType = i % 4;
        p.Bank = i % 7;
        // Slot 3 gets a number near the lower end of the 32-bit range, so a lost sign or a
        // narrower type would change it.
        p.Flags = i == 3 ? INT32_MIN + 5 : i * 3;
        p.Instance = static_cast<std::uint8_t>(i % 5);
        p.Profile = static_cast<std::uint8_t>(i % 8);
        // Slot 5 gets 256 steps, one more than a byte can count; the others get 1 to 5, for
        // example 4 in slot 3.
        int steps = i == 5 ? 256 : 1 + i % 5;
        p.Steps.Count = steps;
        p.Steps.Items.ReDim(0, steps - 1);
        for (int k = 0; k < steps; ++k) {
            ParamStep& s = p.Steps.Items[k];
            s.MinLow = static_cast<std::uint8_t>(k);
            s.MinHigh = static_cast<std::uint8_t>(k / 2);
            s.MaxLow = static_cast<std::uint8_t>(255 - k);
            s.MaxHigh = static_cast<std::uint8_t>(k % 7);
            s.Flags = k % 16;
            s.Reserved8 = static_cast<std::uint8_t>((k * 13) % 256);
            s.Mode = static_cast<std::uint8_t>(k % 3);
            s.Name = u"\u00C9tape " + Num(k);
            // Odd steps have no icon, so both empty and filled texts occur; step 2 gets
            // "0512_3.bmp".
            s.IconFile = k % 2 ? u"" : u"0512_" + Num(k + 1) + u".bmp";
        }
        // Slot 7 asks for eight wheels, the others for 0 to 2, so slots with no wheel at all occur
        // as well.
        int wheels = i == 7 ? 8 : i % 3;
        for (int w = 0; w < model::kWheelSlots; ++w) {
            auto& slot = p.Wheels.Slots[w];
            if (w < wheels) {
                slot.Bank = static_cast<std::uint8_t>(1 + (i + w) % 6);
                slot.Layer = static_cast<std::uint8_t>(w % 6);
                // Entries 0 to 5 use their own number, while 6 and 7 become 8 and 9, so wheel
                // numbers 6 and 7 are left out.
                slot.Wheel = static_cast<std::uint8_t>(w == 6 ? 8 : w == 7 ? 9 : w % 6);
                slot.Sensitivity = static_cast<std::uint8_t>(w % 7);
            } else {
                slot.Wheel = model::kFreeWheel;
            }
        }
        p.Wheels.Count = static_cast<std::uint8_t>(wheels);
        // The omega is not in the runtime's code page, unlike the inverted question mark, so a
        // name that went through that page would come back changed.
        p.Name = u"Param\u00BF " + Num(i) + u" \u03A9";
        d.Offsets[i].Coarse = static_cast<std::uint8_t>(i);
        // Every third slot has a fine offset, such as 21 for slot 3 and 42 for slot 6; the rest
        // hold 255. The remainder keeps real offsets below 128.
        d.Offsets[i].Fine = static_cast<std::uint8_t>(i % 3 ? 255 : (i * 7) % 128);
    }
    d.Control.Offset = 254;
    d.Control.ReturnValue = 9;
    d.Control.Count = 24;
    for (int k = 0; k < model::kControlSteps; ++k) {
        ControlStep& s = d.Control.Steps[k];
        s.Value = static_cast<std::uint8_t>(k * 10);
        // Starts at -500 and passes zero at step 5, so negative times are covered too.
        s.Time = static_cast<std::int16_t>(k * 100 - 500);
        s.Name = u"Cmd " + Num(k) + u" \u00E9";
        s.IconFile = u"5100_0" + Num(k + 10) + u".ico";
    }
    d.Control.ControlName = u"Contr\u00F4le";
    d.Name = u"Projecteur \u00C9t\u00E9";
    d.ShortName = u"P\u00C9";
    // Mixes a dash outside Latin-1, a surrogate pair and a control character to show whether the
    // text survives unchanged.
    d.Comment = u"Commentaire \u2014 na\u00EFve \U0001F600 \u0001 end";
    d.PicturePath = u"/somewhere/picture.bmp";
    return d;
}

// Builds a small plausible device: every slot is first marked free, then the first three are put
// to use. Tests can tell several such devices apart by name, id and family id, and the short name
// is the first two characters of the name.
DeviceRecord SmallDevice(const std::u16string& name, std::int32_t id, std::uint8_t familyId) {
    DeviceRecord d;
    d.Id = id;
    d.FamilyId = familyId;
    d.Flags = 1;
    d.ExternPar = 255;
    d.PanSpan = 540;
    d.TiltSpan = 270;
    d.Name = name;
    d.ShortName = name.substr(0, 2);
    d.Comment = u" ";
    for (int i = 0; i < model::kParamSlots; ++i) {
        DeviceParam& p = d.Params[i];
        p.Type = model::kFreeType;
        p.InstanceMark = 255;
        p.Flags = 24;
        p.Steps.Count = 1;
        p.Steps.Items.ReDim(0, 0);
        p.Steps.Items[0].MaxLow = 255;
        for (auto& w : p.Wheels.Slots) w.Wheel = model::kFreeWheel;
        d.Offsets[i].Coarse = d.Offsets[i].Fine = model::kNoOffset;
    }
    // These calls must follow the loop above, which would otherwise mark the slots free again.
    UseSlot(d, 0, 0, 1);  // Dimmer
    UseSlot(d, 1, 1, 3);  // Pan
    UseSlot(d, 2, 14, 5); // Color Wheel
    // Has to come after UseSlot, which resets the wheels of its slot to free.
    d.Params[0].Wheels.Slots[0] = {1, 0, 0, 3};
    d.Params[0].Wheels.Count = 1;
    d.ParCount = d.ParCountCopy = 3;
    d.Control.Offset = 255;
    d.Control.Count = 1;
    d.Control.ControlName = u"Control";
    for (auto& s : d.Control.Steps) s.Name = u" ";
    return d;
}

Devices ArrayOf(const DeviceRecord& d) { return ArrayOf(std::vector<DeviceRecord>{d}); }

// Takes the vector by value so that the records can be moved out of it. The upper bound is
// inclusive: two records give bounds 0 to 1.
Devices ArrayOf(std::vector<DeviceRecord> records) {
    Devices a(0, static_cast<std::int32_t>(records.size()) - 1);
    for (std::size_t i = 0; i < records.size(); ++i) a[static_cast<std::int64_t>(i)] = std::move(records[i]);
    return a;
}

// Derives the path from the name of the first record, so the array must hold at least one. Both
// path arguments carry the same text in separate buffers.
std::int32_t Write(Devices& devices, const std::string& folder, Family family) {
    std::u16string name(devices[0].Name.View());
    // Cuts the name at its first NUL, if any. When there is none, find returns npos and substr
    // keeps the whole name.
    name = name.substr(0, name.find(u'\0'));
    Arg path1(folder + "/" + rt::ToCodePage(name));
    Arg path2(folder + "/" + rt::ToCodePage(name));
    return WriteDevice(path1.size(), path1.get(), path2.get(), static_cast<std::int32_t>(family), devices.RefSlot());
}

// Works on a copy, so whatever the call does to the array leaves the caller's record untouched.
std::int32_t Write(const DeviceRecord& d, const std::string& folder, Family family) {
    Devices a = ArrayOf(d);
    return Write(a, folder, family);
}

// Passes the same folder as both library and work folder. The folder is taken as UTF-8 and reaches
// the call in code page bytes, as does the name. The index selects the array element to be loaded.
std::int32_t LoadOne(Devices& devices, int index, const std::string& folder, const std::u16string& name,
                     Family family) {
    Arg lib(rt::FromUtf8(folder));
    Arg work(rt::FromUtf8(folder));
    Arg n(name);
    return LoadSingleDevice(lib.get(), work.get(), n.get(), static_cast<std::int32_t>(family), devices.RefSlot(),
                            index);
}

// Renders a record as text in a fixed field order, so that two records can be compared, or one
// before and after a call, with a single string comparison. It is stricter than ExpectSameDevice:
// free slots, Name, PicturePath and the allocated array size are included. A new line starts at
// each slot, which helps to locate a difference.
std::string Image(const DeviceRecord& d) {
    std::string out;
    AppendInt(out, d.Id);
    AppendInt(out, d.ParCount);
    AppendInt(out, d.ParCountCopy);
    AppendInt(out, d.ExternPar);
    AppendInt(out, d.FamilyId);
    AppendInt(out, d.Flags);
    AppendInt(out, d.PanSpan);
    AppendInt(out, d.TiltSpan);
    AppendInt(out, d.UseControl);
    for (int i = 0; i < model::kParamSlots; ++i) {
        const DeviceParam& p = d.Params[i];
        out += "\nP";
        AppendInt(out, p.Type);
        AppendInt(out, p.InstanceMark);
        AppendInt(out, p.HomeLow);
        AppendInt(out, p.HomeHigh);
        AppendInt(out, p.LibType);
        AppendInt(out, p.Bank);
        AppendInt(out, p.Flags);
        AppendInt(out, p.Instance);
        AppendInt(out, p.Profile);
        AppendText(out, p.Name);
        AppendInt(out, p.Wheels.Count);
        for (const auto& w : p.Wheels.Slots) {
            AppendInt(out, w.Bank);
            AppendInt(out, w.Layer);
            AppendInt(out, w.Wheel);
            AppendInt(out, w.Sensitivity);
        }
        AppendInt(out, d.Offsets[i].Coarse);
        AppendInt(out, d.Offsets[i].Fine);
        AppendInt(out, p.Steps.Count);
        AppendInt(out, p.Steps.Items.Count());
        // Runs over the allocated elements, not over Steps.Count, so a change in steps beyond the
        // used ones shows up too.
        for (std::uint32_t k = 0; k < p.Steps.Items.Count(); ++k) {
            const ParamStep& s = p.Steps.Items[k];
            AppendInt(out, s.MinLow);
            AppendInt(out, s.MinHigh);
            AppendInt(out, s.MaxLow);
            AppendInt(out, s.MaxHigh);
            AppendInt(out, s.Flags);
            AppendInt(out, s.Reserved8);
            AppendInt(out, s.Mode);
            AppendText(out, s.Name);
            AppendText(out, s.IconFile);
        }
    }
    out += "\nC";
    AppendInt(out, d.Control.Offset);
    AppendInt(out, d.Control.ReturnValue);
    AppendInt(out, d.Control.Count);
    AppendText(out, d.Control.ControlName);
    for (const auto& s : d.Control.Steps) {
        AppendInt(out, s.Value);
        AppendInt(out, s.Time);
        AppendText(out, s.Name);
        AppendText(out, s.IconFile);
    }
    out += "\nT";
    AppendText(out, d.Name);
    AppendText(out, d.ShortName);
    AppendText(out, d.Comment);
    AppendText(out, d.PicturePath);
    return out;
}

// Compares the expected record e with the actual record a field by field, so a failure names what
// differs. ParCount, Name and PicturePath are not compared; a test that depends on them has to
// check them itself.
void ExpectSameDevice(const DeviceRecord& e, const DeviceRecord& a) {
    EXPECT_EQ(a.Id, e.Id);
    EXPECT_EQ(a.ParCountCopy, e.ParCountCopy);
    EXPECT_EQ(a.ExternPar, e.ExternPar);
    EXPECT_EQ(a.FamilyId, e.FamilyId);
    EXPECT_EQ(a.Flags, e.Flags);
    EXPECT_EQ(a.PanSpan, e.PanSpan);
    EXPECT_EQ(a.TiltSpan, e.TiltSpan);
    EXPECT_EQ(a.UseControl, e.UseControl);
    EXPECT_TRUE(a.ShortName == e.ShortName) << "ShortName";
    EXPECT_TRUE(a.Comment == e.Comment) << "Comment";
    for (int i = 0; i < model::kParamSlots; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        const DeviceParam& pe = e.Params[i];
        const DeviceParam& pa = a.Params[i];
        EXPECT_EQ(pa.Type, pe.Type);
        // For a free slot only the type has to match; whatever its other fields hold is ignored.
        if (pe.Type == model::kFreeType) continue;
        EXPECT_EQ(pa.InstanceMark, pe.InstanceMark);
        EXPECT_EQ(pa.HomeLow, pe.HomeLow);
        EXPECT_EQ(pa.HomeHigh, pe.HomeHigh);
        EXPECT_EQ(pa.LibType, pe.LibType);
        EXPECT_EQ(pa.Bank, pe.Bank);
        EXPECT_EQ(pa.Flags, pe.Flags);
        EXPECT_EQ(pa.Instance, pe.Instance);
        EXPECT_EQ(pa.Profile, pe.Profile);
        EXPECT_TRUE(pa.Name == pe.Name) << "param name";
        EXPECT_EQ(a.Offsets[i].Coarse, e.Offsets[i].Coarse);
        EXPECT_EQ(a.Offsets[i].Fine, e.Offsets[i].Fine);
        EXPECT_EQ(pa.Wheels.Count, pe.Wheels.Count);
        for (int w = 0; w < model::kWheelSlots; ++w) {
            EXPECT_EQ(pa.Wheels.Slots[w].Bank, pe.Wheels.Slots[w].Bank);
            EXPECT_EQ(pa.Wheels.Slots[w].Layer, pe.Wheels.Slots[w].Layer);
            EXPECT_EQ(pa.Wheels.Slots[w].Wheel, pe.Wheels.Slots[w].Wheel);
            EXPECT_EQ(pa.Wheels.Slots[w].Sensitivity, pe.Wheels.Slots[w].Sensitivity);
        }
        // These two assertions guard the loop below against reading past either array. On failure
        // they leave this function only, so the calling test continues. The array may be larger
        // than the count, as in a record from ReceiveTemplate with its 256 elements.
        ASSERT_EQ(pa.Steps.Count, pe.Steps.Count);
        ASSERT_GE(static_cast<std::int64_t>(pa.Steps.Items.Count()), pa.Steps.Count);
        for (int k = 0; k < pe.Steps.Count; ++k) {
            const ParamStep& se = pe.Steps.Items[k];
            const ParamStep& sa = pa.Steps.Items[k];
            EXPECT_EQ(sa.MinLow, se.MinLow);
            EXPECT_EQ(sa.MinHigh, se.MinHigh);
            EXPECT_EQ(sa.MaxLow, se.MaxLow);
            EXPECT_EQ(sa.MaxHigh, se.MaxHigh);
            EXPECT_EQ(sa.Flags, se.Flags);
            EXPECT_EQ(sa.Reserved8, se.Reserved8);
            EXPECT_EQ(sa.Mode, se.Mode);
            EXPECT_TRUE(sa.Name == se.Name) << "step " << k << " name";
            EXPECT_TRUE(sa.IconFile == se.IconFile) << "step " << k << " icon";
        }
    }
    EXPECT_EQ(a.Control.Offset, e.Control.Offset);
    EXPECT_EQ(a.Control.ReturnValue, e.Control.ReturnValue);
    EXPECT_EQ(a.Control.Count, e.Control.Count);
    EXPECT_TRUE(a.Control.ControlName == e.Control.ControlName) << "control name";
    for (int k = 0; k < model::kControlSteps; ++k) {
        EXPECT_EQ(a.Control.Steps[k].Value, e.Control.Steps[k].Value) << "control step " << k;
        EXPECT_EQ(a.Control.Steps[k].Time, e.Control.Steps[k].Time) << "control step " << k;
        EXPECT_TRUE(a.Control.Steps[k].Name == e.Control.Steps[k].Name) << "control step " << k;
        EXPECT_TRUE(a.Control.Steps[k].IconFile == e.Control.Steps[k].IconFile) << "control step " << k;
    }
}

// Binary mode keeps the bytes exactly as stored. A file that cannot be opened gives an empty
// string, just like an empty file, so a test that cares must check for existence itself.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the contents of an existing file. The folder must already exist, because the stream
// creates only the file.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted to allow comparison with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

namespace {
// The callback has no parameter for a context, so this pointer tells it which log to fill.
ProgressLog* gLog = nullptr;
void Record(std::int32_t index, std::int16_t failed) {
    if (gLog) gLog->calls.push_back({index, failed});
}
} // namespace

// The pointer is set before the callback is registered, so no call can arrive without a log. A
// second log alive at the same time would take over the calls, and its destruction would end
// recording for both.
ProgressLog::ProgressLog() {
    gLog = this;
    SetLoadStatusFunc(&Record);
}

// Unregisters first and clears the pointer afterwards, the reverse of the constructor, so the
// callback is not left registered for a log that is gone.
ProgressLog::~ProgressLog() {
    SetLoadStatusFunc(nullptr);
    gLog = nullptr;
}

} // namespace stelvar_test
