// The exported entry points: argument checks and conversions around the
// library's operations. No exception leaves this file.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "runtime/Paths.h"
#include "stelvar/Stelvar.h"

#include "DeviceFormat.h"
#include "Files.h"
#include "Layout.h"
#include "Library.h"
#include "RecordIo.h"
#include "Status.h"
#include "TableFormat.h"
#include "Text.h"

using namespace stelvar;

static_assert(static_cast<int>(Status::InUse) == STELVAR_IN_USE);
static_assert(static_cast<int>(Status::Argument) == STELVAR_E_ARGUMENT);
static_assert(static_cast<int>(Status::Array) == STELVAR_E_ARRAY);
static_assert(static_cast<int>(Status::Name) == STELVAR_E_NAME);
static_assert(static_cast<int>(Status::NotFound) == STELVAR_E_NOT_FOUND);
static_assert(static_cast<int>(Status::Read) == STELVAR_E_READ);
static_assert(static_cast<int>(Status::Damaged) == STELVAR_E_DAMAGED);
static_assert(static_cast<int>(Status::Foreign) == STELVAR_E_FOREIGN);
static_assert(static_cast<int>(Status::Future) == STELVAR_E_FUTURE);
static_assert(static_cast<int>(Status::Write) == STELVAR_E_WRITE);
static_assert(static_cast<int>(Status::Table) == STELVAR_E_TABLE);
static_assert(static_cast<int>(Status::NotLoaded) == STELVAR_E_NOT_LOADED);
static_assert(static_cast<int>(Status::Record) == STELVAR_E_RECORD);
static_assert(static_cast<int>(Status::Memory) == STELVAR_E_MEMORY);
static_assert(static_cast<int>(Status::Internal) == STELVAR_E_INTERNAL);

namespace {

std::atomic<StelvarStatusFunc> gStatusFunc{nullptr};

void ReportProgress(std::uint32_t index, bool failed) {
    if (StelvarStatusFunc f = gStatusFunc.load()) f(static_cast<std::int32_t>(index), failed ? 1 : 0);
}

template <class Body>
std::int32_t Guarded(Body body) {
    try {
        return static_cast<std::int32_t>(body());
    } catch (const std::bad_alloc&) {
        return STELVAR_E_MEMORY;
    } catch (...) {
        return STELVAR_E_INTERNAL;
    }
}

bool FamilyOf(std::int32_t value, Family& f) {
    switch (value & 0xFF) {
        case STELVAR_TALVEK:
            f = Family::Talvek;
            return true;
        case STELVAR_ORVALIS:
            f = Family::Orvalis;
            return true;
        default:
            return false;
    }
}

// A device name from an argument: the file system form (UTF-8) of its
// code-page text; empty when it is not one path component.
std::string NameArg(const char* name) {
    std::string utf8 = Cp1252ToUtf8(ArgText(name));
    return rt::IsPathComponent(utf8) ? utf8 : std::string();
}

// The file system form of a record's Name: its code-page image, as the
// editor's paths carry it.
std::string NameOfRecord(std::u16string_view recordName) { return Cp1252ToUtf8(Utf16ToCp1252(CutAtNul(recordName))); }

Status LoadWhole(const std::string& folder, const std::string& name, Family family, SAFEARRAY arr, std::uint32_t pos) {
    if (name.empty()) return Status::Name;
    Located where;
    if (Status s = LocateDevice(folder, name, family, where); s != Status::Ok) return s;
    Device device;
    if (Status s = ReadDeviceOf(where.file, family, device); s != Status::Ok) return s;
    return FillRecord(arr, pos, device);
}

// Runs step on each record position in order, reporting each outcome; the
// result is the first failure.
template <class Step>
Status EachRecord(const SAFEARRAY* devices, Step step) {
    Status first = Status::Ok;
    for (std::uint32_t pos = 0; pos < DeviceCount(*devices); ++pos) {
        Status s = step(pos);
        if (s != Status::Ok && first == Status::Ok) first = s;
        ReportProgress(pos, s != Status::Ok);
    }
    return first;
}

// The start of every call on a folder's table by device name: the arguments
// checked, the name in its file system form, the table loaded.
struct TableCall {
    std::string dir;
    std::string name;
    Library lib;
};

Status OpenTableCall(const char* folder, const char* name, TableCall& call) {
    if (!folder || !name) return Status::Argument;
    call.name = NameArg(name);
    if (call.name.empty()) return Status::Name;
    call.dir = Cp1252ToUtf8(ArgText(folder));
    return LoadLibrary(call.dir, call.lib);
}

// A record listed but never loaded holds only its header; the device it
// stands for is the entry of its name in the folder it was listed from. A
// whole-library save hands such records over too: written back where that
// entry lies, there is nothing newer to store. The folder is the one listed
// when it is the device folder's folder as well (one folder serves Talvek as
// library and work folder), or when the entry's header is the record's (an
// Orvalis listing filled it from there).
bool StandsWhereWritten(const std::string& folder, const char* path2, const std::string& name, const Device& record) {
    Located where;
    if (LocateDevice(folder, name, record.family, where) != Status::Ok) return false;
    if (path2 && SameFolder(folder, ParentOf(Cp1252ToUtf8(ArgText(path2))))) return true;
    Header header;
    return ReadHeaderOf(where.file, record.family, header) == Status::Ok && header.id == record.header.id &&
           header.familyId == record.header.familyId;
}

// A check on a folder that does not exist: it holds no device, so a name or
// ID is free there (a write into it fails on its own).
bool FolderMissing(const char* folder) { return folder && NothingAt(Cp1252ToUtf8(ArgText(folder))); }

// The IDs of a one-dimensional array of 32-bit integers.
bool ReadIds(const SAFEARRAY* ids, std::vector<std::int32_t>& out) {
    if (!ids || *ids == 0 || !SafeArrayIsValid(*ids) || SafeArrayGetDim(*ids) != 1 ||
        SafeArrayGetElemsize(*ids) != sizeof(std::int32_t)) {
        return false;
    }
    std::int32_t lb = 0, ub = 0;
    if (SafeArrayGetLBound(*ids, 1, &lb) != S_OK || SafeArrayGetUBound(*ids, 1, &ub) != S_OK) return false;
    std::int64_t n = std::max<std::int64_t>(0, static_cast<std::int64_t>(ub) - lb + 1);
    out.assign(static_cast<std::size_t>(n), 0);
    if (n == 0) return true;
    const void* data = nullptr;
    if (SafeArrayAccessDataConst(*ids, &data) != S_OK || !data) return false;
    std::memcpy(out.data(), data, out.size() * sizeof(std::int32_t));
    return true;
}

} // namespace

extern "C" {

STELVAR_API int32_t SetLoadStatusFunc(StelvarStatusFunc func) {
    gStatusFunc.store(func);
    return STELVAR_OK;
}

STELVAR_API int32_t LoadDeviceList(char* path, int32_t family, SAFEARRAY* devices) {
    return Guarded([&]() -> Status {
        Family fam;
        if (!path || !FamilyOf(family, fam)) return Status::Argument;
        if (Status s = CheckDeviceArray(devices); s != Status::Ok) return s;
        std::string folder = ParentOf(Cp1252ToUtf8(ArgText(path)));
        return EachRecord(devices, [&](std::uint32_t pos) {
            std::u16string recordName;
            Status s = ReadRecordName(*devices, pos, recordName);
            Header header;
            Located where;
            std::string name = s == Status::Ok ? NameOfRecord(recordName) : std::string();
            if (s == Status::Ok && !rt::IsPathComponent(name)) s = Status::Name;
            if (s == Status::Ok) s = LocateDevice(folder, name, fam, where);
            if (s == Status::Ok) s = ReadHeaderOf(where.file, fam, header);
            if (s == Status::Ok) s = FillRecordHeader(*devices, pos, header);
            return s;
        });
    });
}

STELVAR_API int32_t LoadDevice(char* path1, char* /*path2*/, int32_t family, SAFEARRAY* devices) {
    return Guarded([&]() -> Status {
        Family fam;
        if (!path1 || !FamilyOf(family, fam)) return Status::Argument;
        if (Status s = CheckDeviceArray(devices); s != Status::Ok) return s;
        std::string folder = ParentOf(Cp1252ToUtf8(ArgText(path1)));
        return EachRecord(devices, [&](std::uint32_t pos) {
            std::u16string recordName;
            Status s = ReadRecordName(*devices, pos, recordName);
            if (s == Status::Ok) {
                std::u16string cut(CutAtNul(recordName));
                std::string name = NameOfRecord(cut);
                s = LoadWhole(folder, rt::IsPathComponent(name) ? name : std::string(), fam, *devices, pos);
                if (cut.size() != recordName.size()) {
                    Status n = WriteRecordName(*devices, pos, cut);
                    if (s == Status::Ok) s = n;
                }
            }
            return s;
        });
    });
}

STELVAR_API int32_t LoadSingleDevice(char* libraryFolder, char* /*workFolder*/, char* name, int32_t family,
                                     SAFEARRAY* devices, int32_t index) {
    return Guarded([&]() -> Status {
        Family fam;
        if (!libraryFolder || !name || !FamilyOf(family, fam)) return Status::Argument;
        if (Status s = CheckDeviceArray(devices); s != Status::Ok) return s;
        std::int32_t lb = 0;
        if (SafeArrayGetLBound(*devices, 1, &lb) != S_OK) return Status::Array;
        auto idx = static_cast<std::int16_t>(index);
        std::int64_t pos = static_cast<std::int64_t>(idx) - lb;
        if (pos < 0 || pos >= static_cast<std::int64_t>(DeviceCount(*devices))) return Status::Argument;
        auto p = static_cast<std::uint32_t>(pos);
        std::string folder = Cp1252ToUtf8(ArgText(libraryFolder));
        Status s = LoadWhole(folder, NameArg(name), fam, *devices, p);
        Status n = WriteRecordName(*devices, p, Cp1252ToUtf16(ArgText(name)));
        if (s == Status::Ok) s = n;
        ReportProgress(static_cast<std::uint32_t>(static_cast<std::int32_t>(idx)), s != Status::Ok);
        return s;
    });
}

STELVAR_API int32_t WriteDevice(int32_t path1Len, char* path1, char* path2, int32_t fileType, SAFEARRAY* devices) {
    return Guarded([&]() -> Status {
        Family fam;
        if (!path1 || path1Len < 0 || !FamilyOf(fileType, fam)) return Status::Argument;
        if (Status s = CheckDeviceArray(devices); s != Status::Ok) return s;
        if (DeviceCount(*devices) == 0) return Status::Array;

        Device device;
        std::u16string recordName;
        bool notLoaded = false;
        if (Status s = ReadRecord(*devices, 0, device, recordName, notLoaded); s != Status::Ok) return s;
        device.family = fam;

        std::string target(ArgText(path1, static_cast<std::size_t>(path1Len)));
        std::string name = Cp1252ToUtf8(LastComponentOf(target));
        if (!rt::IsPathComponent(name) || name != NameOfRecord(recordName)) return Status::Name;
        std::string folder = ParentOf(Cp1252ToUtf8(target));
        if (KindOf(folder) != EntryKind::Folder) return Status::NotFound;
        if (notLoaded) return StandsWhereWritten(folder, path2, name, device) ? Status::Ok : Status::NotLoaded;
        return WriteIntoLibrary(folder, name, device);
    });
}

STELVAR_API int32_t SendDeviceToRt(int32_t addToExisting, char* libraryFolder, SAFEARRAY* ids) {
    // A failure sends nothing: every ID then counts as not loaded.
    std::int32_t total = 1;
    try {
        std::vector<std::int32_t> list;
        if (!ReadIds(ids, list)) return total;
        total = std::max<std::int32_t>(1, static_cast<std::int32_t>(list.size()));
        if (!libraryFolder) return total;
        std::string folder = Cp1252ToUtf8(ArgText(libraryFolder));
        Library lib;
        if (LoadLibrary(folder, lib) != Status::Ok) return total;
        if (lib.changed) SaveTable(folder, lib.entries);
        std::vector<SendItem> items;
        std::int32_t missing = 0;
        for (std::int32_t id : list) {
            SendItem item;
            item.id = id;
            for (const TableEntry& e : lib.entries) {
                if (e.id == id) {
                    item.inLibrary = true;
                    item.entry = e.entry;
                    item.family = e.family;
                    break;
                }
            }
            if (!item.inLibrary) ++missing;
            items.push_back(std::move(item));
        }
        std::string bytes = SerializeSend(addToExisting != 0, items);
        if (WriteFileAtomic(JoinPath(folder, kSendFile), bytes) != Status::Ok) return total;
        return missing;
    } catch (...) {
        return total;
    }
}

STELVAR_API int32_t CheckNameExist(char* folder, char* name) {
    return Guarded([&]() -> Status {
        if (name && !NameArg(name).empty() && FolderMissing(folder)) return Status::Ok;
        TableCall call;
        if (Status s = OpenTableCall(folder, name, call); s != Status::Ok) return s;
        if (call.lib.changed) SaveTable(call.dir, call.lib.entries);
        return NameInLibrary(call.lib, call.name) ? Status::InUse : Status::Ok;
    });
}

STELVAR_API int32_t CheckIdExist(char* folder, int32_t id, char* name) {
    return Guarded([&]() -> Status {
        if (name && !NameArg(name).empty() && FolderMissing(folder)) return Status::Ok;
        TableCall call;
        if (Status s = OpenTableCall(folder, name, call); s != Status::Ok) return s;
        if (call.lib.changed) SaveTable(call.dir, call.lib.entries);
        for (const TableEntry& e : call.lib.entries) {
            if (e.id == id && !SameNameIgnoringCase(NameOfEntry(e.entry), call.name)) return Status::InUse;
        }
        return Status::Ok;
    });
}

STELVAR_API int32_t DeleteDeviceFromTable(char* folder, char* name) {
    return Guarded([&]() -> Status {
        TableCall call;
        if (Status s = OpenTableCall(folder, name, call); s != Status::Ok) return s;
        std::vector<TableEntry>& entries = call.lib.entries;
        std::size_t before = entries.size();
        std::erase_if(entries,
                      [&](const TableEntry& e) { return SameNameIgnoringCase(NameOfEntry(e.entry), call.name); });
        // The device's entry already removed: the table still names it until stored.
        const bool named = std::any_of(call.lib.dropped.begin(), call.lib.dropped.end(), [&](const std::string& e) {
            return SameNameIgnoringCase(NameOfEntry(e), call.name);
        });
        if (entries.size() == before && !named) return Status::Ok;
        return SaveTable(call.dir, entries);
    });
}

STELVAR_API uint8_t ConvertTalvekToOrvalisId(int32_t type) {
    unsigned t = static_cast<unsigned>(type) & 0xFF;
    if (t >= 128 && t <= 128 + 68) t -= 128; // the Talvek instance bit
    if (t <= 50) return static_cast<uint8_t>(t);
    if (t <= 68) return static_cast<uint8_t>(t + 1);
    return 255;
}

} // extern "C"
