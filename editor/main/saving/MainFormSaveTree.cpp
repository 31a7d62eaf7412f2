// The export of every loaded device while the root is selected, and the
// send of all devices to the console.
#include <QHash>
#include <QTreeWidget>
#include <vector>

#include "MainForm.h"
#include "model/Globals.h"
#include "model/InstanceMarks.h"
#include "model/SaveRoads.h"
#include "model/Stelvar.h"
#include "model/Wait.h"
#include "qtkit/Prompt.h"
#include "runtime/Trap.h"
#include "saving/SaveMessages.h"

using model::gDevices;

namespace {

QString Folded(const QString& name) { return name.trimmed().toUpper(); }

} // namespace

void MainForm::ExportAllTree(std::int32_t iCreatType) {
    const bool saveAs = model::gSaveAsOk;
    model::gSaveAsOk = false;
    rt::Trap(u"ExportAllTree", [&] {
        // Records only listed (never loaded) and the placeholder of an empty
        // library hold no device to write; the good files stay as they are.
        std::vector<std::int16_t> loaded;
        const auto& devices = std::as_const(gDevices);
        if (devices.IsAllocated()) {
            for (std::int32_t i = devices.LBound(); i <= devices.UBound(); ++i)
                if (model::IsLoadedDevice(devices[i])) loaded.push_back(static_cast<std::int16_t>(i));
        }
        // The device nodes by name, looked up once for the whole export.
        QHash<QString, QTreeWidgetItem*> nodeOf;
        const qtkit::KeyedTree& nodes = Tree.Nodes();
        for (int k = 1; k <= nodes.Count(); ++k) {
            QTreeWidgetItem* node = nodes.NodeAt(k);
            if (node && node->parent()) nodeOf.insert(Folded(node->text(0)), node);
        }

        bool failed = false;
        {
            model::WaitScope wait;
            const QString n = QString::number(loaded.size());
            int written = 0;
            for (const std::int16_t i : loaded) {
                model::CheckParRepeats(i);
                const std::u16string name = model::WriteName(gDevices[i]);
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
                    failed = true;
                    continue;
                }
                ++written;
                SetStatusPanelText(3, u"Export Device " + name);
                SetStatusPanelText(
                    2, (QStringLiteral("(") + QString::number(written) + QStringLiteral("/") + n + QStringLiteral(")"))
                           .toStdU16String());
                // Its changes are on disk now: the tag goes with this write alone.
                if (QTreeWidgetItem* node = nodeOf.value(Folded(QString::fromStdU16String(name))))
                    node->setData(0, kNodeTagRole, QString());
            }
        }
        if (failed) {
            qtkit::MsgBox(save_texts::kExportFailed, qtkit::vbOKOnly, save_texts::kErrorTitle);
            return;
        }
        if (QTreeWidgetItem* root = Tree.Root()) root->setData(0, kNodeTagRole, QString());
        qtkit::MsgBox(save_texts::kExportDone, qtkit::vbOKOnly, save_texts::kSuccessTitle);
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
