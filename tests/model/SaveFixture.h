#pragma once
// Devices on their way to the disk: library, show and Save-In folders in a
// temporary folder, records compared byte for byte with their texts and step
// lists followed, and devices read back through Stelvar.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "PreparationFixture.h"
#include "model/SaveRoads.h"

namespace model::testing {

// Every byte of a record, the references replaced by what they hold: equal
// images mean equal records whatever their references.
inline std::string RecordImage(const DeviceRecord& d) {
    std::string raw(reinterpret_cast<const char*>(&d), sizeof d);
    std::string out;
    auto text = [&](const Bstr& b, std::size_t at) {
        std::memset(raw.data() + at, 0, sizeof(std::int32_t));
        out += "|" + rt::ToUtf8(b.View());
    };
    auto offsetIn = [&](const void* field) {
        return static_cast<std::size_t>(reinterpret_cast<const char*>(field) - reinterpret_cast<const char*>(&d));
    };
    for (const DeviceParam& p : d.Params) {
        text(p.Name, offsetIn(&p.Name));
        std::memset(raw.data() + offsetIn(&p.Steps.Items), 0, sizeof(std::int32_t));
        if (!p.Steps.Items.IsAllocated()) {
            out += "|-";
            continue;
        }
        out += "|[" + std::to_string(p.Steps.Items.LBound()) + ".." + std::to_string(p.Steps.Items.UBound());
        const ParamStep* s = p.Steps.Items.ConstData();
        for (std::int32_t k = 0; k <= p.Steps.Items.UBound() - p.Steps.Items.LBound(); ++k) {
            out.append(reinterpret_cast<const char*>(&s[k]), offsetof(ParamStep, Name));
            out += "|" + rt::ToUtf8(s[k].Name.View()) + "|" + rt::ToUtf8(s[k].IconFile.View());
        }
        out += "]";
    }
    for (const ControlStep& s : d.Control.Steps) {
        text(s.Name, offsetIn(&s.Name));
        text(s.IconFile, offsetIn(&s.IconFile));
    }
    text(d.Control.ControlName, offsetIn(&d.Control.ControlName));
    text(d.Name, offsetIn(&d.Name));
    text(d.ShortName, offsetIn(&d.ShortName));
    text(d.Comment, offsetIn(&d.Comment));
    text(d.PicturePath, offsetIn(&d.PicturePath));
    return raw + out;
}

inline std::string WheelImage(const WheelGrid& w) { return std::string(reinterpret_cast<const char*>(&w), sizeof w); }

class SaveRoadTest : public PreparationTest {
protected:
    void SetUp() override {
        PreparationTest::SetUp();
        for (const char16_t* f : {u"library", u"show", u"elsewhere"})
            fs::create_directories(fs::path(rt::ToUtf8(TempPath(f))));
        gDirPath = TempPath(u"library");
        gShowDevicePath = TempPath(u"show");
        gSaveAsFolder = TempPath(u"elsewhere");
        gSaveAsOk = false;
    }
    void TearDown() override {
        gDirPath.clear();
        gSaveAsFolder.clear();
        PreparationTest::TearDown();
    }

    // The device of that name in folder, loaded whole as the family's file.
    DeviceRecord ReadBack(const std::u16string& folder, const std::u16string& name, std::uint8_t family,
                          std::int32_t* result = nullptr) {
        SafeArray<DeviceRecord> back(0, 0);
        InitDeviceSteps(back[0]);
        const std::int32_t r = LoadSingleDevice(folder, folder, name, family, back, 0);
        if (result)
            *result = r;
        else
            EXPECT_EQ(r, 0) << "load of " << rt::ToUtf8(name);
        return back[0];
    }
};

} // namespace model::testing
