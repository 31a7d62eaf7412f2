#pragma once
// Devices on disk: a work folder in a temporary folder, device folders with
// picture and icon files, and records filled as the device library fills them.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "RulesFixture.h"
#include "model/DeviceFolder.h"
#include "model/Stelvar.h"
#include "model/StepIcons.h"

namespace model::testing {

namespace fs = std::filesystem;

class PreparationTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        work = fs::path(rt::ToUtf8(TempPath(u"work")));
        pick = fs::path(rt::ToUtf8(TempPath(u"pick")));
        fs::create_directories(work);
        fs::create_directories(pick);
        gWorkDirPath = rt::FromUtf8(work.string());
        gShowDevicePath = TempPath(u"show");
    }
    void TearDown() override {
        gWorkDirPath.clear();
        gShowDevicePath.clear();
        RulesTest::TearDown();
    }

    fs::path Folder() const { return work / rt::ToUtf8(gDevices[dev].Name.View()); }
    static void WriteFile(const fs::path& p, const std::string& bytes) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A real picture of the given format, w pixels wide.
    // Qt writes no GIF: that one is a fixed 1 x 1 picture.
    static void WriteImage(const fs::path& p, const char* format, int w) {
        fs::create_directories(p.parent_path());
        if (std::string(format) == "GIF") {
            static const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                                                0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x21, 0xF9, 0x04,
                                                0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01,
                                                0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
            WriteFile(p, std::string(reinterpret_cast<const char*>(gif), sizeof gif));
            return;
        }
        QImage img(w, 3, QImage::Format_RGB32);
        img.fill(QColor(10, 200, 30));
        ASSERT_TRUE(img.save(QString::fromStdString(p.string()), format)) << p;
    }
    static std::u16string U(const fs::path& p) { return rt::FromUtf8(p.string()); }

    // The icon number of a parameter's steps as the write and the load form it.
    static std::int16_t IconNumber(std::uint8_t type, std::uint8_t instance) {
        return static_cast<std::int16_t>(ConvertTalvekToOrvalisId(type) * 100 + instance);
    }
    static std::string IconName(std::int16_t icon, int step, const char* ext) {
        return rt::ToUtf8(StepIconFileName(icon, static_cast<std::int16_t>(step), rt::FromUtf8(ext)));
    }

    fs::path work;
    fs::path pick;
};

} // namespace model::testing
