// The manufacturer families of the family list file, read once at load.
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "MainForm.h"
#include "model/Globals.h"
#include "qtkit/SettingNames.h"
#include "qtkit/Settings.h"
#include "runtime/Convert.h"
#include "runtime/RuntimeError.h"
#include "runtime/Text.h"

using model::gFamilies;

namespace {

std::u16string ReadFamilyFile(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path)) rt::Raise(rt::ErrFileNotFound);
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) rt::Raise(rt::ErrPathFileAccess);
    const QByteArray bytes = file.readAll();
    return rt::FromCodePage(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// Lines end in CR LF; a lone LF or CR ends one too.
std::vector<std::u16string> SplitLines(const std::u16string& text) {
    std::vector<std::u16string> lines;
    std::u16string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.push_back(line);
            line.clear();
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else {
            line.push_back(c);
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

} // namespace

// Reads the "FamilyIDs" section into ComboFamilyId and gFamilies, one entry
// per "name=id" line. A file that cannot be read, or lines without "=" and an
// ID of 0 to 255, fail once after every good line has been taken in; a bad
// line leaves no trace in either list, so the two stay index for index.
void MainForm::LoadFamilyIds() {
    const QString path =
        qtkit::GetSetting(qtkit::settings::kApp, qtkit::settings::kDevicePath, qtkit::settings::kIniFilePath);
    const std::vector<std::u16string> lines = SplitLines(ReadFamilyFile(path));

    std::optional<rt::RuntimeError> firstFailure;
    bool inSection = false;
    bool sectionRead = false;
    int entry = 0;
    for (const std::u16string& line : lines) {
        if (!inSection) {
            // Only the first section is read.
            if (!sectionRead && line == u"[FamilyIDs]") inSection = true;
            continue;
        }
        if (line.empty()) continue;
        if (line.front() == u'[') {
            inSection = false;
            sectionRead = true;
            continue;
        }
        try {
            const std::size_t eq = line.find(u'=');
            if (eq == std::u16string::npos) rt::Raise(rt::ErrSubscript);
            const std::size_t eq2 = line.find(u'=', eq + 1);
            const std::u16string name = line.substr(0, eq);
            const std::u16string idText =
                line.substr(eq + 1, eq2 == std::u16string::npos ? std::u16string::npos : eq2 - eq - 1);
            const std::int16_t itemData = rt::CInt(idText);
            const std::uint8_t id = rt::CByte(static_cast<double>(itemData));

            Details.ComboFamilyId->insertItem(entry, QString::fromStdU16String(name), static_cast<int>(itemData));
            gFamilies.ReDimPreserve(entry);
            gFamilies[entry].Id = id;
            gFamilies[entry].Name = name;
            ++entry;
        } catch (const rt::RuntimeError& e) {
            if (!firstFailure) firstFailure = e;
        }
    }
    if (firstFailure) throw *firstFailure;
}
