#pragma once
// A library folder: its device entries (an Orvalis ".kfx" file, a Talvek
// ".dev" folder holding the device file) and its table. Names given here are
// UTF-8 and must already be checked as single path components.
#include <string>
#include <string_view>
#include <vector>

#include "Model.h"
#include "Status.h"
#include "TableFormat.h"

namespace stelvar {

inline constexpr std::string_view kOrvalisExtension = ".kfx";
inline constexpr std::string_view kTalvekExtension = ".dev";
inline constexpr std::string_view kTalvekDeviceFile = "Device.json";
inline constexpr std::string_view kTableFile = "StelvarLibrary.json";
inline constexpr std::string_view kJournalFile = "StelvarLibrary.journal";
inline constexpr std::string_view kSendFile = "StelvarSend.json";

// The device name of an entry name (without its extension).
std::string NameOfEntry(std::string_view entry);

struct Located {
    std::string entry; // the entry's name in the folder
    std::string file;  // the device file to read
};

// Finds the device entry of a name: "<name>.kfx" (Orvalis) or "<name>.dev"
// (Talvek), or the name itself when it already ends in that extension.
Status LocateDevice(const std::string& folder, std::string_view name, Family family, Located& out);

Status ReadHeaderOf(const std::string& file, Family family, Header& out);
Status ReadDeviceOf(const std::string& file, Family family, Device& out);

// Writes a device entry atomically; entry receives what the table records.
Status WriteDeviceEntry(const std::string& folder, std::string_view name, const Device& device, TableEntry& entry);

// The table of a folder brought in step with its device entries: entries of
// files that are gone are dropped, new or changed files are read again.
struct Library {
    std::vector<TableEntry> entries;
    std::vector<std::string> unreadable; // device entries whose header could not be read
    std::vector<std::string> dropped;    // stored entries whose device entry is gone
    bool changed = false;                // differs from the stored table
};
Status LoadLibrary(const std::string& folder, Library& out);
// Stores the table of a library (atomically).
Status SaveTable(const std::string& folder, const std::vector<TableEntry>& entries);
// Writes a device entry and records it in the folder's table, replacing its
// old entry; with a damaged table (Status::Table) nothing is written.
Status WriteIntoLibrary(const std::string& folder, std::string_view name, const Device& device);

bool NameInLibrary(const Library& lib, std::string_view name);

} // namespace stelvar
