#pragma once
// Devices on their way to the disk: library, show and Save-In folders in a
// temporary folder, records compared byte for byte with their texts and step
// lists followed, and devices read back through Stelvar.
#include <gtest/gtest.h>

#include <string>

#include "PreparationFixture.h"
#include "RecordImage.h"
#include "model/SaveRoads.h"

namespace model::testing {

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
