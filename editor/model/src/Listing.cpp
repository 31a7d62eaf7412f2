#include "model/Listing.h"

#include <QString>
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "model/Globals.h"
#include "model/MainFormPort.h"
#include "model/StringTable.h"
#include "qtkit/Prompt.h"
#include "runtime/RuntimeError.h"
#include "runtime/Text.h"

namespace model {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxEntries = 32767; // the count is a 16-bit number

fs::path ToPath(const std::u16string& s) { return fs::path(rt::ToUtf8(s)); }

bool FolderExists(const std::u16string& folder) {
    if (folder.empty()) return false;
    std::error_code ec;
    return fs::exists(ToPath(folder), ec);
}

void ShowMissing(const std::u16string& folder) {
    qtkit::MsgBox(QString::fromStdU16String(folder + u" - Path Not Exist !!"), qtkit::vbOKOnly,
                  QStringLiteral("Error"));
}

// The entry's name, or nothing when it cannot be named back in UTF-8.
bool EntryName(const fs::directory_entry& entry, std::u16string& name) {
    const std::string native = entry.path().filename().string();
    name = rt::FromUtf8(native);
    return rt::ToUtf8(name) == native;
}

bool HasExtension(std::u16string_view name, std::u16string_view ext) {
    if (name.size() < ext.size() + 1) return false;
    if (name[name.size() - ext.size() - 1] != u'.') return false;
    return rt::UCase(name.substr(name.size() - ext.size())) == rt::UCase(ext);
}

void ShowUnreadable(const std::u16string& folder) {
    qtkit::MsgBox(QStringLiteral("The folder %1 cannot be read.").arg(QString::fromStdU16String(folder)),
                  qtkit::vbOKOnly, QStringLiteral("Error"));
}

// Walks the folder in the order the file system returns its entries. A
// folder that cannot be read is said so (by name) and lists nothing.
template <class Keep>
std::vector<std::u16string> Enumerate(const std::u16string& folder, Keep keep) {
    std::vector<std::u16string> names;
    std::error_code ec;
    fs::directory_iterator it(ToPath(folder), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::u16string name;
        if (!EntryName(*it, name) || !keep(*it, name)) continue;
        if (names.size() == kMaxEntries) rt::Raise(rt::ErrOverflow);
        names.push_back(std::move(name));
    }
    if (ec) {
        ShowUnreadable(folder);
        return {};
    }
    return names;
}

// Stable ascending order of the upper-case names, ordinal by character code;
// each stored name gets its trailing NUL.
std::int16_t Store(std::vector<std::u16string> names) {
    if (names.empty()) return 0;
    std::vector<std::pair<std::u16string, std::size_t>> keys;
    keys.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) keys.emplace_back(rt::UCase(names[i]), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    rt::Vector<std::u16string> sorted;
    sorted.ReDim(static_cast<long long>(names.size()) - 1);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        sorted[static_cast<long long>(i)] = std::move(names[keys[i].second]);
        sorted[static_cast<long long>(i)].push_back(u'\0');
    }
    gFileNames = std::move(sorted);
    return static_cast<std::int16_t>(names.size());
}

} // namespace

std::int16_t ListDeviceFolders() {
    const bool talvek = RequireMainForm().bTalvekOptionCreateType();
    const std::u16string ext = LoadResString(talvek ? kResTalvekExt : kResOrvalisExt);
    if (!FolderExists(gDirPath)) {
        ShowMissing(gDirPath);
        return 0;
    }
    return Store(Enumerate(
        gDirPath, [&](const fs::directory_entry&, const std::u16string& name) { return HasExtension(name, ext); }));
}

std::int16_t ListShowDeviceFolders() {
    if (RequireMainForm().bTalvekOptionCreateType()) return 0;
    if (!FolderExists(gShowDevicePath)) {
        ShowMissing(gShowDevicePath);
        return 0;
    }
    const std::u16string ext = u"." + LoadResString(kResOrvalisExt);
    return Store(Enumerate(gShowDevicePath, [&](const fs::directory_entry& entry, const std::u16string& name) {
        std::error_code ec;
        if (name == u"." || name == u".." || !entry.is_directory(ec)) return false;
        // A device folder without its file beside it is no device (what a
        // rename cut short leaves of the old name).
        return fs::is_regular_file(ToPath(gShowDevicePath + u"/" + name + ext), ec);
    }));
}

std::u16string BrowseFolder(std::int32_t /*owner*/, std::u16string_view title) {
    const QString chosen = qtkit::Prompts().BrowseFolder(QString::fromStdU16String(std::u16string(title)));
    std::u16string path = chosen.toStdU16String();
    const auto nul = path.find(u'\0');
    if (nul != std::u16string::npos) path.resize(nul);
    return path;
}

} // namespace model
