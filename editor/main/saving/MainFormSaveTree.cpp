// The export of every loaded device while the root is selected, and the
// send of all devices to the console.
#include <QElapsedTimer>
#include <QTreeWidget>
#include <optional>
#include <vector>

#include "MainForm.h"
#include "model/Globals.h"
#include "model/GridRules.h"
#include "model/InstanceMarks.h"
#include "model/SaveRoads.h"
#include "model/Stelvar.h"
#include "model/Wait.h"
#include "model/WheelRules.h"
#include "qtkit/Prompt.h"
#include "runtime/Trap.h"
#include "saving/SaveMessages.h"

using model::gDevices;

namespace {

// A listed device read whole for the export alone: its record (and the maps
// built from it) go back to the listed state on every way out, so the
// memory is given back and the header the checks read stays.
class ReadForExport {
public:
    explicit ReadForExport(std::int16_t index) : index_(index), listed_(std::as_const(gDevices)[index]) {}
    ~ReadForExport() {
        try {
            gDevices[index_] = listed_;
            RebuildMaps(index_);
        } catch (...) {}
    }
    ReadForExport(const ReadForExport&) = delete;
    ReadForExport& operator=(const ReadForExport&) = delete;

    static void RebuildMaps(std::int16_t index) {
        model::GridReset(index);
        model::BuildMyGrid(index);
        model::BuildMyWheelGrid(index);
    }

private:
    std::int16_t index_;
    model::DeviceRecord listed_;
};

} // namespace

void MainForm::ExportAllTree(std::int32_t iCreatType) {
    const bool saveAs = model::gSaveAsOk;
    model::gSaveAsOk = false;
    rt::Trap(u"ExportAllTree", [&] {
        // Into the library the devices not opened are unchanged on disk; to
        // another folder every device of the tree goes. The placeholder of an
        // empty library holds no device.
        std::vector<std::int16_t> devicesToWrite;
        const auto& devices = std::as_const(gDevices);
        if (devices.IsAllocated()) {
            for (std::int32_t i = devices.LBound(); i <= devices.UBound(); ++i)
                if (model::IsLoadedDevice(devices[i]) || (saveAs && model::IsListedDevice(devices[i])))
                    devicesToWrite.push_back(static_cast<std::int16_t>(i));
        }

        QStringList failed;
        int written = 0;
        {
            model::WaitScope wait;
            const QString n = QString::number(devicesToWrite.size());
            // The progress is set as often as the waiting window paints it,
            // and once more for the last write: a label's text set for every
            // device cost a large export a third of its own time.
            QElapsedTimer sinceShown;
            int shown = 0;
            std::u16string lastWritten;
            const auto showProgress = [&] {
                SetStatusPanelText(3, u"Export Device " + lastWritten);
                SetStatusPanelText(
                    2, (QStringLiteral("(") + QString::number(written) + QStringLiteral("/") + n + QStringLiteral(")"))
                           .toStdU16String());
                shown = written;
                sinceShown.restart();
            };
            for (const std::int16_t i : devicesToWrite) {
                const std::u16string name = model::WriteName(gDevices[i]);
                std::optional<ReadForExport> readForExport;
                if (!model::IsLoadedDevice(gDevices[i])) {
                    readForExport.emplace(i);
                    if (Tree.ReadListedDevice(i) != 0) {
                        failed << QString::fromStdU16String(name);
                        continue;
                    }
                    ReadForExport::RebuildMaps(i);
                }
                model::CheckParRepeats(i);
                model::WriteTarget target = model::TreeExportTarget(name, saveAs, iCreatType);
                const bool convert = saveAs && target.fileType != model::WorkFileType();
                std::int32_t result = 0;
                try {
                    result = WriteAlongRoad(i, target, saveAs ? model::gSaveAsFolder : model::gDirPath, convert);
                } catch (...) {
                    model::ClearParInstanceMarks(i);
                    throw;
                }
                // In memory a Type is the plain type number again.
                model::ClearParInstanceMarks(i);
                if (result != 0) {
                    // A failed conversion has reported itself.
                    if (result != model::kConversionFailed)
                        qtkit::MsgBox(
                            save_texts::ExportWriteFailed(result, saveAs ? model::gSaveAsFolder : model::gDirPath),
                            qtkit::vbOKOnly, save_texts::kErrorTitle);
                    failed << QString::fromStdU16String(name);
                    continue;
                }
                ++written;
                lastWritten = name;
                if (!sinceShown.isValid() || sinceShown.elapsed() >= 50) showProgress();
                // Its changes are on disk now: the tag goes with this write alone.
                QTreeWidgetItem* node = Details.DeviceNodeOf(i);
                if (node && !node->data(0, kNodeTagRole).toString().isEmpty())
                    node->setData(0, kNodeTagRole, QString());
            }
            if (written != shown) showProgress();
        }
        if (!failed.isEmpty()) {
            qtkit::MsgBox(save_texts::ExportPartly(written, failed), qtkit::vbOKOnly, save_texts::kErrorTitle);
            return;
        }
        if (QTreeWidgetItem* root = Tree.Root()) root->setData(0, kNodeTagRole, QString());
        qtkit::MsgBox(saveAs ? save_texts::kExportDone : save_texts::WrittenToLibrary(written), qtkit::vbOKOnly,
                      save_texts::kSuccessTitle);
    });
}

void MainForm::SendSelectedDevicesToRt(std::int32_t bAddToExistingDevices) {
    rt::Trap(u"SendSelectedDevicesToRt", [&] {
        const auto& devices = std::as_const(gDevices);
        model::SafeArray<std::int32_t> ids(0, devices.UBound() - devices.LBound());
        for (std::int32_t i = devices.LBound(); i <= devices.UBound(); ++i) ids[i - devices.LBound()] = devices[i].Id;
        model::WaitScope wait;
        model::SendDeviceToRt(bAddToExistingDevices, model::gDirPath, ids);
    });
}
