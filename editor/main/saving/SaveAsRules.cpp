/*
 * Keeps the dialog's outcome in the model's globals, not in the object. Cancelling leaves
 * gSaveAsFolder at its last value, so gSaveAsOk has to be read first.
 */
#include "saving/SaveAsRules.h"

#include <QFileInfo>

#include "model/Globals.h"
#include "model/Paths.h"

void SaveAsRules::Load(bool workInTalvek) {
    model::gSaveAsOk = false;
    ChangeCreationType(workInTalvek ? 0 : 1);
}

void SaveAsRules::ChangeCreationType(std::int32_t type) { model::gCreationType = type == 1 ? 1 : 0; }

std::int32_t SaveAsRules::CreationType() const { return model::gCreationType; }

void SaveAsRules::Save(const QString& folder) {
    model::gSaveAsFolder = folder.toStdU16String();
    model::gSaveAsOk = true;
}

void SaveAsRules::Cancel() { model::gSaveAsOk = false; }

bool SaveAsRules::TakesBrowsedFolder(const QString& path) { return !path.isEmpty() && QFileInfo::exists(path); }

QString SaveAsRules::NewFolderPath(const QString& parent, const QString& answer) {
    if (answer.isEmpty()) return {};
    return QString::fromStdU16String(model::JoinPath(parent.toStdU16String(), answer.toStdU16String()));
}

QString SaveAsRules::FolderAfterDelete(const QString& deleted) {
    // D:/lib/old gives D:/lib/ and D:/old gives D:/, where the kept slash matters because D: alone
    // does not name the root.
    const qsizetype slash = deleted.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? deleted : deleted.left(slash + 1);
}
