#include "Library.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "DeviceFormat.h"
#include "Files.h"
#include "Text.h"
#include "runtime/StaleTemporaries.h"

#include <unistd.h>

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

// The table of each folder as last read or written, with the journal folded
// in, keyed by the stamps of both files: a run of writes into one library
// parses them once and then only appends.
struct CachedTable {
    std::optional<FileStamp> table;   // none: no table file
    std::optional<FileStamp> journal; // none: no journal file
    std::int64_t journalWhole = 0;    // length of the journal's whole lines
    std::vector<TableEntry> entries;  // sorted by entry
    AppendingFile journalFile;        // held open while writes go on
};
std::map<std::string, CachedTable>& TableCache() {
    static std::map<std::string, CachedTable> cache;
    return cache;
}

// The names of a folder's entries by their name with the extension in small
// letters, kept while the folder's stamp stays as it was after the last look.
struct CachedListing {
    FileStamp stamp;
    std::unordered_map<std::string, std::vector<FolderEntry>> byFoldedExtension;
};
std::map<std::string, CachedListing>& ListingCache() {
    static std::map<std::string, CachedListing> cache;
    return cache;
}

std::string FoldedExtension(std::string_view name) {
    std::string key(name);
    for (std::size_t i = key.size() >= 4 ? key.size() - 4 : 0; i < key.size(); ++i)
        if (key[i] >= 'A' && key[i] <= 'Z') key[i] = static_cast<char>(key[i] - 'A' + 'a');
    return key;
}

const CachedListing* ListingOf(const std::string& folder) {
    auto stamp = FolderStampOf(folder);
    auto& cache = ListingCache();
    if (!stamp) {
        cache.erase(folder);
        return nullptr;
    }
    if (auto it = cache.find(folder); it != cache.end() && it->second.stamp == *stamp) return &it->second;
    std::vector<FolderEntry> listing;
    if (ListFolder(folder, listing) != Status::Ok) {
        cache.erase(folder);
        return nullptr;
    }
    CachedListing fresh{*stamp, {}};
    for (FolderEntry& e : listing) {
        std::string key = FoldedExtension(e.name);
        fresh.byFoldedExtension[std::move(key)].push_back(std::move(e));
    }
    return &(cache[folder] = std::move(fresh));
}

// A write placed a new entry: the listing learns it without reading the folder again.
void NoteNewEntry(const std::string& folder, const std::string& name, EntryKind kind) {
    auto& cache = ListingCache();
    auto it = cache.find(folder);
    if (it == cache.end()) return;
    auto stamp = FolderStampOf(folder);
    if (!stamp) {
        cache.erase(it);
        return;
    }
    it->second.stamp = *stamp;
    it->second.byFoldedExtension[FoldedExtension(name)].push_back(FolderEntry{name, kind});
}

// A temporary name for a new entry, beside it.
std::string TemporaryEntryName(const std::string& folder, const std::string& entry) {
    static unsigned counter = 0;
    return JoinPath(folder, "." + entry + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

// The first write into a library in this process removes what killed writes
// left there.
void SweepOnFirstWrite(const std::string& folder) {
    static std::set<std::string> swept;
    if (!swept.insert(folder).second) return;
    rt::RemoveStaleTemporaries(folder);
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
// exactKind receives what lies at "<name>.kfx" (or ".dev").
static bool FindEntry(const std::string& folder, std::string_view name, Family family, std::string& out,
                      EntryKind& exactKind) {
    std::string_view ext = ExtensionOf(family);
    EntryKind want = family == Family::Orvalis ? EntryKind::File : EntryKind::Folder;
    std::string exact = std::string(name) + std::string(ext);
    exactKind = KindOf(JoinPath(folder, exact));
    if (exactKind == want) {
        out = std::move(exact);
        return true;
    }
    if (const CachedListing* listing = ListingOf(folder)) {
        std::string best;
        if (auto it = listing->byFoldedExtension.find(FoldedExtension(exact)); it != listing->byFoldedExtension.end()) {
            for (const FolderEntry& e : it->second) {
                if (e.kind != want || e.name.size() != exact.size() || e.name.compare(0, name.size(), name) != 0 ||
                    !EndsWithIgnoringCase(e.name, ext)) {
                    continue;
                }
                if (best.empty() || e.name < best) best = e.name;
            }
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
    EntryKind exactKind;
    if (!FindEntry(folder, name, family, entry, exactKind)) return Status::NotFound;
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
    EntryKind exactKind;
    const bool existing = FindEntry(folder, name, device.family, entryName, exactKind);
    if (!existing) entryName = std::string(name) + std::string(ExtensionOf(device.family));
    std::string entryPath = JoinPath(folder, entryName);
    std::string bytes = SerializeDevice(device);
    std::string file;
    std::string newFolder; // a new Talvek entry, under its temporary name
    // What lies at the entry was just seen: the one found is of the family's
    // kind, and without one the place is the exact name's.
    const EntryKind k = existing ? (device.family == Family::Orvalis ? EntryKind::File : EntryKind::Folder) : exactKind;
    SweepOnFirstWrite(folder);
    if (device.family == Family::Orvalis) {
        if (k != EntryKind::Missing && k != EntryKind::File) return Status::Write;
        file = entryPath;
    } else {
        if (k == EntryKind::Missing) {
            // A new entry is made whole under a temporary name and renamed
            // into place: the folder never lies there without its device file.
            if (!MakeFolder(newFolder = TemporaryEntryName(folder, entryName))) return Status::Write;
            file = JoinPath(newFolder, kTalvekDeviceFile);
        } else if (k != EntryKind::Folder) {
            return Status::Write;
        } else {
            rt::RemoveStaleTemporaries(entryPath);
            file = JoinPath(entryPath, kTalvekDeviceFile);
            EntryKind fk = KindOf(file);
            if (fk != EntryKind::Missing && fk != EntryKind::File) return Status::Write;
        }
    }
    const auto dropNewFolder = [&] {
        if (newFolder.empty()) return;
        RemoveFile(JoinPath(newFolder, kTalvekDeviceFile));
        RemoveEmptyFolder(newFolder);
    };
    if (Status s = WriteFileAtomic(file, bytes); s != Status::Ok) {
        dropNewFolder();
        return s;
    }
    if (!newFolder.empty()) {
        if (!MoveIntoPlace(newFolder, entryPath)) {
            dropNewFolder();
            return Status::Write;
        }
        SyncFolder(folder);
        file = JoinPath(entryPath, kTalvekDeviceFile);
    }
    if (!existing)
        NoteNewEntry(folder, entryName, device.family == Family::Orvalis ? EntryKind::File : EntryKind::Folder);
    auto stamp = StampOf(file);
    entry.entry = std::move(entryName);
    entry.family = device.family;
    entry.id = device.header.id;
    entry.familyId = device.header.familyId;
    entry.stamp = stamp ? *stamp : FileStamp{};
    return Status::Ok;
}

// The table as stored with its journal folded in (empty when the folder has
// neither), read again only when one of the two files changed.
static Status StoredTable(const std::string& folder, CachedTable*& out) {
    const std::string tablePath = JoinPath(folder, kTableFile);
    const std::string journalPath = JoinPath(folder, kJournalFile);
    auto& cache = TableCache();
    const auto table = StampOf(tablePath);
    const auto journal = StampOf(journalPath);
    if ((!table && KindOf(tablePath) != EntryKind::Missing) ||
        (!journal && KindOf(journalPath) != EntryKind::Missing)) {
        cache.erase(folder);
        return Status::Table;
    }
    if (auto it = cache.find(folder); it != cache.end() && it->second.table == table && it->second.journal == journal) {
        out = &it->second;
        return Status::Ok;
    }
    cache.erase(folder);
    CachedTable fresh;
    fresh.table = table;
    fresh.journal = journal;
    if (table) {
        std::string bytes;
        if (ReadWholeFile(tablePath, kMaxTableFileBytes, bytes) != Status::Ok) return Status::Table;
        if (Status s = ParseTable(bytes, fresh.entries); s != Status::Ok) return s;
    }
    if (journal) {
        std::string bytes;
        if (ReadWholeFile(journalPath, kMaxTableFileBytes, bytes) != Status::Ok) return Status::Table;
        std::size_t whole = 0;
        if (Status s = FoldJournal(bytes, fresh.entries, whole); s != Status::Ok) return s;
        fresh.journalWhole = static_cast<std::int64_t>(whole);
    }
    SortEntries(fresh.entries);
    out = &(cache[folder] = std::move(fresh));
    return Status::Ok;
}

Status SaveTable(const std::string& folder, const std::vector<TableEntry>& entries) {
    std::vector<TableEntry> sorted = entries;
    SortEntries(sorted);
    const std::string path = JoinPath(folder, kTableFile);
    const std::string journalPath = JoinPath(folder, kJournalFile);
    auto& cache = TableCache();
    if (Status s = WriteFileAtomic(path, SerializeTable(sorted)); s != Status::Ok) {
        cache.erase(folder);
        return s;
    }
    // The table holds every change now. A journal that stays (it could not be
    // removed) only repeats them: folding it again changes nothing.
    RemoveFile(journalPath);
    CachedTable stored;
    stored.table = StampOf(path);
    stored.journal = StampOf(journalPath);
    stored.journalWhole = stored.journal ? stored.journal->size : 0;
    stored.entries = std::move(sorted);
    if (stored.table) {
        cache[folder] = std::move(stored);
    } else {
        cache.erase(folder);
    }
    return Status::Ok;
}

// Records one written entry in a table just brought from disk: the journal
// gets its line, or past the table's size the table is stored whole.
static Status RecordIn(const std::string& folder, CachedTable& table, const TableEntry& entry) {
    std::vector<TableEntry>& entries = table.entries;
    auto it = std::lower_bound(entries.begin(), entries.end(), entry,
                               [](const TableEntry& a, const TableEntry& b) { return a.entry < b.entry; });
    if (it != entries.end() && it->entry == entry.entry) {
        *it = entry;
    } else {
        entries.insert(it, entry);
    }
    const std::string line = SerializeJournalPut(entry);
    const std::int64_t journalSize = table.journal ? table.journal->size : 0;
    const std::int64_t tableSize = table.table ? table.table->size : 0;
    // Past the table's size the journal is folded into a new table.
    if (table.journalWhole + static_cast<std::int64_t>(line.size()) > tableSize) return SaveTable(folder, entries);
    // Only the library being written keeps its journal open.
    if (!table.journalFile.IsOpen())
        for (auto& [other, cached] : TableCache()) cached.journalFile.Close();
    std::optional<FileStamp> after;
    if (table.journalFile.Append(JoinPath(folder, kJournalFile), table.journal, line,
                                 journalSize > table.journalWhole ? table.journalWhole : -1, after) != Status::Ok) {
        TableCache().erase(folder);
        return Status::Write;
    }
    table.journal = after;
    table.journalWhole = after ? after->size : 0;
    return Status::Ok;
}

Status WriteIntoLibrary(const std::string& folder, std::string_view name, const Device& device) {
    // The table is checked before anything is written; the device's own
    // write leaves it as it was, so it is not read again for the record.
    CachedTable* table = nullptr;
    if (Status s = StoredTable(folder, table); s != Status::Ok) return s;
    TableEntry entry;
    if (Status s = WriteDeviceEntry(folder, name, device, entry); s != Status::Ok) return s;
    return RecordIn(folder, *table, entry);
}

Status LoadLibrary(const std::string& folder, Library& out) {
    CachedTable* table = nullptr;
    if (Status s = StoredTable(folder, table); s != Status::Ok) return s;
    const std::vector<TableEntry>& stored = table->entries;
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
    for (const TableEntry& e : stored)
        if (!std::binary_search(lib.entries.begin(), lib.entries.end(), e,
                                [](const TableEntry& a, const TableEntry& b) { return a.entry < b.entry; }) &&
            std::find(lib.unreadable.begin(), lib.unreadable.end(), e.entry) == lib.unreadable.end())
            lib.dropped.push_back(e.entry);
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
