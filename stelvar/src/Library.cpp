#include "Library.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "DeviceFormat.h"
#include "Files.h"
#include "Text.h"

namespace stelvar {

namespace {

constexpr std::size_t kHeaderChunk = 4096;

std::string_view ExtensionOf(Family f) { return f == Family::Talvek ? kTalvekExtension : kOrvalisExtension; }

// The device file of an entry, when the entry has the shape of its family.
bool DeviceFileOf(const std::string& folder, const FolderEntry& e, Family& family, std::string& file) {
    if (e.kind == EntryKind::File && EndsWithIgnoringCase(e.name, kOrvalisExtension)) {
        family = Family::Orvalis;
        file = JoinPath(folder, e.name);
        return true;
    }
    if (e.kind == EntryKind::Folder && EndsWithIgnoringCase(e.name, kTalvekExtension)) {
        family = Family::Talvek;
        file = JoinPath(JoinPath(folder, e.name), kTalvekDeviceFile);
        return true;
    }
    return false;
}

// The last table read or written per folder, keyed by the table file's
// stamp, so a run of writes into one library parses its table once.
struct CachedTable {
    FileStamp stamp;
    std::vector<TableEntry> entries;
};
std::map<std::string, CachedTable>& TableCache() {
    static std::map<std::string, CachedTable> cache;
    return cache;
}

void SortEntries(std::vector<TableEntry>& entries) {
    std::sort(entries.begin(), entries.end(),
              [](const TableEntry& a, const TableEntry& b) { return a.entry < b.entry; });
}

} // namespace

std::string NameOfEntry(std::string_view entry) {
    return std::string(entry.substr(0, entry.size() >= 4 ? entry.size() - 4 : 0));
}

// The existing entry of a name with the shape of its family: "<name>.kfx"
// (or ".dev"), else "<name>" with the extension in another letter case (a
// file copied from a system that ignores case), else the name itself when it
// already ends in the extension.
static bool FindEntry(const std::string& folder, std::string_view name, Family family, std::string& out) {
    std::string_view ext = ExtensionOf(family);
    EntryKind want = family == Family::Orvalis ? EntryKind::File : EntryKind::Folder;
    std::string exact = std::string(name) + std::string(ext);
    if (KindOf(JoinPath(folder, exact)) == want) {
        out = std::move(exact);
        return true;
    }
    std::vector<FolderEntry> listing;
    if (ListFolder(folder, listing) == Status::Ok) {
        std::string best;
        for (const FolderEntry& e : listing) {
            if (e.kind != want || e.name.size() != exact.size() || e.name.compare(0, name.size(), name) != 0 ||
                !EndsWithIgnoringCase(e.name, ext)) {
                continue;
            }
            if (best.empty() || e.name < best) best = e.name;
        }
        if (!best.empty()) {
            out = std::move(best);
            return true;
        }
    }
    if (EndsWithIgnoringCase(name, ext) && KindOf(JoinPath(folder, std::string(name))) == want) {
        out = std::string(name);
        return true;
    }
    return false;
}

Status LocateDevice(const std::string& folder, std::string_view name, Family family, Located& out) {
    std::string entry;
    if (!FindEntry(folder, name, family, entry)) return Status::NotFound;
    std::string file = JoinPath(folder, entry);
    if (family == Family::Talvek) {
        file = JoinPath(file, kTalvekDeviceFile);
        if (KindOf(file) != EntryKind::File) return Status::NotFound;
    }
    out.entry = std::move(entry);
    out.file = std::move(file);
    return Status::Ok;
}

Status ReadHeaderOf(const std::string& file, Family family, Header& out) {
    std::string bytes;
    bool whole = false;
    if (Status s = ReadFileStart(file, kHeaderChunk, bytes, whole); s != Status::Ok) return s;
    bool needMore = false;
    Status s = ParseHeader(bytes, whole, family, out, needMore);
    if (!needMore) return s;
    if (Status r = ReadWholeFile(file, kMaxDeviceFileBytes, bytes); r != Status::Ok) return r;
    return ParseHeader(bytes, true, family, out, needMore);
}

Status ReadDeviceOf(const std::string& file, Family family, Device& out) {
    std::string bytes;
    if (Status s = ReadWholeFile(file, kMaxDeviceFileBytes, bytes); s != Status::Ok) return s;
    return ParseDevice(bytes, family, out);
}

Status WriteDeviceEntry(const std::string& folder, std::string_view name, const Device& device, TableEntry& entry) {
    // An entry of the name already there is replaced where it lies.
    std::string entryName;
    if (!FindEntry(folder, name, device.family, entryName)) {
        entryName = std::string(name) + std::string(ExtensionOf(device.family));
    }
    std::string entryPath = JoinPath(folder, entryName);
    std::string bytes = SerializeDevice(device);
    std::string file;
    bool createdFolder = false;
    if (device.family == Family::Orvalis) {
        EntryKind k = KindOf(entryPath);
        if (k != EntryKind::Missing && k != EntryKind::File) return Status::Write;
        file = entryPath;
    } else {
        EntryKind k = KindOf(entryPath);
        if (k == EntryKind::Missing) {
            if (!MakeFolder(entryPath)) return Status::Write;
            createdFolder = true;
        } else if (k != EntryKind::Folder) {
            return Status::Write;
        }
        file = JoinPath(entryPath, kTalvekDeviceFile);
        EntryKind fk = KindOf(file);
        if (fk != EntryKind::Missing && fk != EntryKind::File) return Status::Write;
    }
    if (Status s = WriteFileAtomic(file, bytes); s != Status::Ok) {
        if (createdFolder) RemoveEmptyFolder(entryPath);
        return s;
    }
    auto stamp = StampOf(file);
    entry.entry = std::move(entryName);
    entry.family = device.family;
    entry.id = device.header.id;
    entry.familyId = device.header.familyId;
    entry.stamp = stamp ? *stamp : FileStamp{};
    return Status::Ok;
}

// The table as stored (empty when the folder has none).
static Status LoadStoredTable(const std::string& folder, std::vector<TableEntry>& out) {
    std::string path = JoinPath(folder, kTableFile);
    auto& cache = TableCache();
    auto stamp = StampOf(path);
    if (!stamp) {
        cache.erase(folder);
        if (KindOf(path) != EntryKind::Missing) return Status::Table;
        out.clear();
        return Status::Ok;
    }
    if (auto it = cache.find(folder); it != cache.end() && it->second.stamp == *stamp) {
        out = it->second.entries;
        return Status::Ok;
    }
    std::string bytes;
    if (Status s = ReadWholeFile(path, kMaxTableFileBytes, bytes); s != Status::Ok) return Status::Table;
    std::vector<TableEntry> entries;
    if (Status s = ParseTable(bytes, entries); s != Status::Ok) return s;
    SortEntries(entries);
    cache[folder] = CachedTable{*stamp, entries};
    out = std::move(entries);
    return Status::Ok;
}

Status SaveTable(const std::string& folder, const std::vector<TableEntry>& entries) {
    std::vector<TableEntry> sorted = entries;
    SortEntries(sorted);
    std::string path = JoinPath(folder, kTableFile);
    if (Status s = WriteFileAtomic(path, SerializeTable(sorted)); s != Status::Ok) {
        TableCache().erase(folder);
        return s;
    }
    if (auto stamp = StampOf(path)) TableCache()[folder] = CachedTable{*stamp, std::move(sorted)};
    return Status::Ok;
}

Status RecordInTable(const std::string& folder, const TableEntry& entry) {
    std::vector<TableEntry> entries;
    if (Status s = LoadStoredTable(folder, entries); s != Status::Ok) return s;
    auto it = std::find_if(entries.begin(), entries.end(), [&](const TableEntry& e) { return e.entry == entry.entry; });
    if (it != entries.end())
        *it = entry;
    else
        entries.push_back(entry);
    return SaveTable(folder, entries);
}

Status CheckTable(const std::string& folder) {
    std::vector<TableEntry> entries;
    return LoadStoredTable(folder, entries);
}

Status LoadLibrary(const std::string& folder, Library& out) {
    std::vector<TableEntry> stored;
    if (Status s = LoadStoredTable(folder, stored); s != Status::Ok) return s;
    std::vector<FolderEntry> listing;
    if (Status s = ListFolder(folder, listing); s != Status::Ok) return s;

    std::unordered_map<std::string, const TableEntry*> known;
    for (const TableEntry& e : stored) known.emplace(e.entry, &e);

    Library lib;
    for (const FolderEntry& fe : listing) {
        Family family;
        std::string file;
        if (!DeviceFileOf(folder, fe, family, file)) continue;
        auto stamp = StampOf(file);
        if (!stamp) {
            lib.unreadable.push_back(fe.name);
            continue;
        }
        auto it = known.find(fe.name);
        if (it != known.end() && it->second->family == family && it->second->stamp == *stamp) {
            lib.entries.push_back(*it->second);
            continue;
        }
        Header h;
        if (ReadHeaderOf(file, family, h) != Status::Ok) {
            lib.unreadable.push_back(fe.name);
            continue;
        }
        lib.entries.push_back(TableEntry{fe.name, family, h.id, h.familyId, *stamp});
    }
    SortEntries(lib.entries);
    lib.changed = lib.entries != stored;
    out = std::move(lib);
    return Status::Ok;
}

bool NameInLibrary(const Library& lib, std::string_view name) {
    for (const TableEntry& e : lib.entries) {
        if (SameNameIgnoringCase(NameOfEntry(e.entry), name)) return true;
    }
    for (const std::string& u : lib.unreadable) {
        if (SameNameIgnoringCase(NameOfEntry(u), name)) return true;
    }
    return false;
}

} // namespace stelvar
