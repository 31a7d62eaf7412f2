#pragma once
// The library table: one entry per device entry of a library folder, with
// the header values the ID and name checks need and the stamp of the file
// they were read from. And the send file, written by SendDeviceToRt.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Model.h"
#include "Status.h"

namespace stelvar {

inline constexpr std::string_view kTableFormatName = "Stelvar library";
inline constexpr int kTableFormatVersion = 1;
inline constexpr std::string_view kSendFormatName = "Stelvar send";
inline constexpr int kSendFormatVersion = 1;
inline constexpr std::size_t kMaxTableFileBytes = 64u << 20;

// Identifies one state of a file: a rewrite through rename changes the inode,
// an edit in place the size or time.
struct FileStamp {
    std::int64_t size = -1;
    std::int64_t mtimeNs = 0;
    std::uint64_t inode = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

struct TableEntry {
    std::string entry; // file or folder name in the library folder (UTF-8)
    Family family = Family::Orvalis;
    std::int32_t id = 0;
    std::uint8_t familyId = 0;
    FileStamp stamp;
    friend bool operator==(const TableEntry&, const TableEntry&) = default;
};

std::string SerializeTable(const std::vector<TableEntry>& entries);
Status ParseTable(std::string_view bytes, std::vector<TableEntry>& out);

// The journal beside the table: one line per change since the table was
// last stored, applied in order over the table's entries.
std::string SerializeJournalPut(const TableEntry& entry);
std::string SerializeJournalRemove(std::string_view entry);
// Applies the journal's whole lines to entries (a put replaces the entry of
// its name or adds it, a remove drops it). A last line without its line end
// is left out; wholeLength receives the length of the lines applied. Any
// other line that is not a well-formed change is Status::Table.
Status FoldJournal(std::string_view bytes, std::vector<TableEntry>& entries, std::size_t& wholeLength);

struct SendItem {
    std::int32_t id = 0;
    bool inLibrary = false;
    std::string entry; // when in the library
    Family family = Family::Orvalis;
};

std::string SerializeSend(bool addToExisting, const std::vector<SendItem>& items);

} // namespace stelvar
