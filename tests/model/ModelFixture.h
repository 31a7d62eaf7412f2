#pragma once
// A clean model for each test: a fake main window, a scripted prompter, the
// error reporter armed, its log and the user's data folder in a temporary
// folder, and the tables back to their starting state.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <string>

#include "ErrorOf.h"
#include "FakeMainForm.h"
#include "model/DeviceList.h"
#include "model/ErrorReporter.h"
#include "model/Globals.h"
#include "qtkit/ScriptedPrompter.h"
#include "runtime/Text.h"

namespace model::testing {

inline std::u16string Blanks(std::size_t n) { return std::u16string(n, u' '); }

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        qputenv("XDG_DATA_HOME", (tmp.path() + "/data").toUtf8());
        logDir = tmp.path().toStdU16String() + u"/log";
        ASSERT_TRUE(QDir().mkpath(QString::fromStdU16String(logDir)));
        SetErrorLogFolder(logDir);
        InstallErrorReporter();
        gErrorContext.clear();
        gNoDevices = 0;
        gFileNames.Erase();
        gDirPath.clear();
        gShowDevicePath.clear();
        gBlankDevice = DeviceRecord{};
        ResetDeviceList();
    }
    void TearDown() override {
        gDevices.Erase();
        gBlankDevice = DeviceRecord{};
        gFileNames.Erase();
        SetErrorLogFolder(u"");
    }

    // The texts of the message boxes shown so far.
    std::vector<std::u16string> Messages() const {
        std::vector<std::u16string> out;
        for (const auto& p : prompter.Shown()) out.push_back(p.text.toStdU16String());
        return out;
    }
    std::u16string TempPath(const char16_t* rel) const { return tmp.path().toStdU16String() + u"/" + rel; }

    QTemporaryDir tmp;
    std::u16string logDir;
    FakeMainForm form;
    qtkit::ScriptedPrompter prompter;
};

} // namespace model::testing
