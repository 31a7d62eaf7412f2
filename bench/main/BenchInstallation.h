#pragma once
// A temporary installation of the editor with a library of devices of one
// family written through Stelvar's format, and the main window created and
// closed over it as the editor class does it (offscreen).
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchDevices.h"
#include "DeviceFormat.h"
#include "MainForm.h"
#include "model/ErrorReporter.h"
#include "model/Globals.h"
#include "qtkit/Settings.h"

namespace bench {

// An installation with a library of `devices` devices of one family.
struct Installation {
    QTemporaryDir dir;
    bool talvek;
    std::vector<std::string> files;

    Installation(int devices, bool talvekFamily) : talvek(talvekFamily) {
        const std::filesystem::path root = dir.path().toStdString();
        for (const char* folder : {"talvek", "orvalis", "orvalis-work", "orvalis-show", "settings", "log"})
            std::filesystem::create_directories(root / folder);
        const std::filesystem::path library = root / (talvek ? "talvek" : "orvalis");
        for (int n = 0; n < devices; ++n) {
            const std::string name = "Device" + std::to_string(n);
            std::filesystem::path file = library / (name + ".kfx");
            if (talvek) {
                std::filesystem::create_directories(library / (name + ".dev"));
                file = library / (name + ".dev") / "Device.json";
            }
            std::ofstream(file, std::ios::binary) << stelvar::SerializeDevice(MakeDevice(n, talvek, 12, 8));
            files.push_back(file.string());
        }
        std::ofstream(root / "families.ini") << "[FamilyIDs]\r\nAcme=3\r\nBolt=12\r\n";
        const QString base = dir.path();
        qtkit::SetSettingsFolder(base + "/settings");
        model::SetErrorLogFolder((base + "/log").toStdU16String());
        auto set = [](const char* section, const char* key, const QString& value) {
            qtkit::SaveSetting("Quorbel", section, key, value);
        };
        set("DevicePath", "TalvekDirPath", base + "/talvek");
        set("DevicePath", "OrvalisDirPath", base + "/orvalis");
        set("DevicePath", "OrvalisWorkDirPath", base + "/orvalis-work");
        set("DevicePath", "OrvalisShowDevicePath", base + "/orvalis-show");
        set("DevicePath", "IniFilePath", base + "/families.ini");
        set("Setting", "WorkInTalvek", talvek ? "1" : "0");
    }

    // The window created and loaded as the editor class does it, its deferred load not yet run.
    std::unique_ptr<MainForm> Window() const {
        MainForm::SetTimerIntervalMs(3600 * 1000);
        model::gLoadMode = model::SM_NORMAL;
        model::gLibraryReadOnly = false;
        model::gDeviceCount = 0;
        auto form = std::make_unique<MainForm>();
        model::gMainForm = form.get();
        form->ShowForm(false);
        return form;
    }
    static void Close(std::unique_ptr<MainForm>& form) {
        model::gLibraryReadOnly = true;
        form->UnloadForm();
        form.reset();
        model::gMainForm = nullptr;
    }
};

} // namespace bench
