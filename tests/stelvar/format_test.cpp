// The files Stelvar writes are fixed by the version they carry: a known
// device writes exactly the sample files kept with the tests, and those
// samples load back into that device. A change of the format shows here
// first and needs a new version number.
#include <cstring>

#include <gtest/gtest.h>

#include "StelvarTestSupport.h"

namespace stelvar_test {
namespace {

const fs::path kSamples = fs::path(QUORBEL_FIXTURES) / "stelvar";

DeviceRecord SampleDevice(const std::u16string& name) {
    DeviceRecord d = SmallDevice(name, 1201, 7);
    d.Comment = u"Sample \u00E9 \u2014 \U0001F600 \"quoted\" \\ tab\t";
    d.Params[1].Flags = 24 | 32; // 16-bit pan on offsets 1 and 2
    d.Offsets[1].Fine = 2;
    d.Offsets[2].Coarse = 3;
    d.Params[2].Steps.Items[4].Flags = 3;
    d.Params[2].Steps.Items[4].Mode = 2;
    d.Params[2].Steps.Items[4].IconFile = u"1400_005.bmp";
    d.Params[2].HomeLow = 1;
    d.Params[2].HomeHigh = 2;
    d.UseControl = 1;
    d.Control.Offset = 5;
    d.Control.Count = 2;
    d.Control.Steps[0].Name = u"Reset";
    d.Control.Steps[0].Value = 200;
    d.Control.Steps[0].Time = 300;
    return d;
}

struct Sample {
    Family family;
    const char* name;
    fs::path file; // relative to the library folder
};

const Sample kSampleFiles[] = {
    {Family::Orvalis, "Spot", "Spot.kfx"},
    {Family::Talvek, "Bar", fs::path("Bar.dev") / "Device.json"},
};

TEST(Format, KnownDeviceWritesTheSampleFiles) {
    for (const Sample& s : kSampleFiles) {
        SCOPED_TRACE(s.name);
        TempDir dir;
        std::u16string name(s.name, s.name + std::strlen(s.name));
        ASSERT_EQ(Write(SampleDevice(name), dir.str(), s.family), STELVAR_OK);
        EXPECT_EQ(ReadBytes(dir.path() / s.file), ReadBytes(kSamples / s.file));
    }
}

TEST(Format, SampleFilesLoadIntoTheKnownDevice) {
    for (const Sample& s : kSampleFiles) {
        SCOPED_TRACE(s.name);
        TempDir dir;
        fs::create_directories((dir.path() / s.file).parent_path());
        fs::copy_file(kSamples / s.file, dir.path() / s.file);
        std::u16string name(s.name, s.name + std::strlen(s.name));
        Devices loaded = ArrayOf(ReceiveTemplate(s.family));
        ASSERT_EQ(LoadOne(loaded, 0, dir.str(), name, s.family), STELVAR_OK);
        ExpectSameDevice(SampleDevice(name), loaded[0]);
    }
}

// Texts go into the file as JSON strings: the characters JSON cannot carry
// as themselves are escaped, ASCII or not, and the device loads back as written.
TEST(Format, TextsAreEscapedAndLoadBack) {
    struct Case {
        const char16_t* text;
        const char* inFile;
    };
    const Case cases[] = {
        {u"plain", "\"comment\": \"plain\""},
        {u"say \"hi\" \\ now", "\"comment\": \"say \\\"hi\\\" \\\\ now\""},
        {u"a\nb\rc\td\x01"
         u"e\x1f",
         "\"comment\": \"a\\nb\\rc\\td\\u0001e\\u001f\""},
        {u"\"", "\"comment\": \"\\\"\""},
        {u"\u00E9t\u00E9\n\"", "\"comment\": \"\xC3\xA9t\xC3\xA9\\n\\\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.inFile)));
        TempDir dir;
        DeviceRecord d = SmallDevice(u"Spot", 12, 2);
        d.Comment = c.text;
        ASSERT_EQ(Write(d, dir.str(), Family::Orvalis), STELVAR_OK);
        EXPECT_NE(ReadBytes(dir.path() / "Spot.kfx").find(c.inFile), std::string::npos);
        Devices loaded = ArrayOf(ReceiveTemplate(Family::Orvalis));
        ASSERT_EQ(LoadOne(loaded, 0, dir.str(), u"Spot", Family::Orvalis), STELVAR_OK);
        EXPECT_TRUE(loaded[0].Comment == std::u16string_view(c.text));
    }
}

} // namespace
} // namespace stelvar_test
