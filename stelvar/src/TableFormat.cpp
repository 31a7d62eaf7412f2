/*
 * Writes the library table, its journal and the send file as JSON text, and reads the table and
 * journal back through the JSON parser. Table and journal share one entry writer and one entry
 * reader, so an entry has the same shape in both. Loading runs in two steps: ParseTable yields the
 * stored entries, then FoldJournal applies the later changes to that same vector. Malformed
 * content ends either step with Status::Table.
 */
#include "TableFormat.h"

#include <limits>
#include <unordered_map>

#include "DeviceFormat.h"
#include "Json.h"
#include "Text.h"
#include "runtime/Paths.h"

namespace stelvar {

namespace {

// A table nests three deep (root, devices, entry) and a journal line two, so 8 leaves room. The
// depth is measured before parsing.
constexpr int kMaxDepth = 8;

} // namespace

namespace {

// Puts the entry on one line without adding a line break, because FoldJournal ends a journal
// record at the first '\n' it finds.
void AppendEntry(std::string& out, const TableEntry& e) {
    out += "{\"entry\": ";
    AppendJsonString(out, std::string_view(e.entry));
    out += ", \"family\": \"";
    out += FamilyName(e.family);
    out += '"';
    Field(out, "id", e.id);
    Field(out, "familyId", e.familyId);
    Field(out, "size", e.stamp.size);
    Field(out, "mtime", e.stamp.mtimeNs);
    // Written as an unsigned number, so an inode above the signed 64-bit range keeps its value and
    // meets the unsigned check in ParseEntry.
    out += ", \"inode\": " + std::to_string(e.stamp.inode);
    out += '}';
}

// One entry object; false when it is not a well-formed entry.
bool ParseEntry(const Json& d, TableEntry& e) {
    e.entry = Utf8Member(d, "entry");
    std::u16string check;
    // check is thrown away; the conversion only proves that the name is well-formed UTF-8. The
    // name must also be a single path component, since it stands for something directly inside the
    // library folder.
    if (!rt::IsPathComponent(e.entry) || !Utf8ToUtf16(e.entry, check)) return false;
    if (!FamilyOfName(Utf8Member(d, "family"), e.family)) return false;
    e.id = static_cast<std::int32_t>(
        IntMember(d, "id", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    e.familyId = static_cast<std::uint8_t>(IntMember(d, "familyId", 0, 255));
    // -1 is allowed because it is the default size of a FileStamp, so an entry with an unset stamp
    // survives being written and read.
    e.stamp.size = IntMember(d, "size", -1, std::numeric_limits<std::int64_t>::max());
    e.stamp.mtimeNs =
        IntMember(d, "mtime", std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
    const Json& inode = Member(d, "inode");
    // The parser stores a non-negative integer as unsigned, so this refuses negatives, fractions
    // and strings. A number past 64 bits, such as 18446744073709551616, is parsed as floating
    // point and refused too.
    if (!inode.is_number_unsigned()) return false;
    e.stamp.inode = inode.get<std::uint64_t>();
    return true;
}

} // namespace

std::string SerializeTable(const std::vector<TableEntry>& entries) {
    std::string out;
    // Only an estimate to save regrowth: 3 entries reserve 64 + 3 * 128 = 448 bytes, and longer
    // names still fit by growing.
    out.reserve(64 + entries.size() * 128);
    out += "{\n  \"format\": ";
    AppendJsonString(out, kTableFormatName);
    out += ",\n  \"version\": " + std::to_string(kTableFormatVersion);
    out += ",\n  \"devices\": [";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        out += i ? ",\n    " : "\n    ";
        AppendEntry(out, entries[i]);
    }
    out += entries.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

// out is assigned only after the last entry has passed, so a failed call leaves the caller's
// vector as it was.
Status ParseTable(std::string_view bytes, std::vector<TableEntry>& out) {
    if (bytes.size() > kMaxTableFileBytes) return Status::Table;
    if (JsonDepth(bytes, kMaxDepth) > kMaxDepth) return Status::Table;
    // With exceptions off, a syntax error gives a discarded value instead of a throw; the try
    // block below covers the member lookups.
    Json root = Json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) return Status::Table;
    try {
        if (Utf8Member(root, "format") != kTableFormatName) return Status::Table;
        if (IntMember(root, "version", kTableFormatVersion, kTableFormatVersion) != kTableFormatVersion) {
            return Status::Table;
        }
        std::vector<TableEntry> entries;
        // The count gets no limit of its own, as the file size check above already bounds it.
        const Json& devices = ArrayMember(root, "devices", std::numeric_limits<std::size_t>::max());
        entries.reserve(devices.size());
        for (const Json& d : devices) {
            TableEntry e;
            if (!ParseEntry(d, e)) return Status::Table;
            entries.push_back(std::move(e));
        }
        out = std::move(entries);
        return Status::Ok;
    } catch (const FormatError&) {
        return Status::Table;
    } catch (const nlohmann::json::exception&) {
        return Status::Table;
    }
}

std::string SerializeJournalPut(const TableEntry& entry) {
    std::string out = "{\"put\": ";
    AppendEntry(out, entry);
    out += "}\n";
    return out;
}

std::string SerializeJournalRemove(std::string_view entry) {
    std::string out = "{\"remove\": ";
    AppendJsonString(out, entry);
    out += "}\n";
    return out;
}

// Works in place: where maps a name to its index, and gone marks removed entries without moving
// any, so the indices stay valid until the end. With entries A, B and the lines remove A, put C,
// the marks become 1, 0, 0 and the result is B, C. On Status::Table, entries may already hold
// earlier lines' changes.
Status FoldJournal(std::string_view bytes, std::vector<TableEntry>& entries, std::size_t& wholeLength) {
    wholeLength = 0;
    std::unordered_map<std::string, std::size_t> where;
    // emplace keeps the first index of a repeated name, so journal lines act on the first such
    // entry.
    for (std::size_t i = 0; i < entries.size(); ++i) where.emplace(entries[i].entry, i);
    std::vector<char> gone(entries.size(), 0);
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find('\n', at);
        // A last line without its line end is an append that never finished.
        if (end == std::string_view::npos) break;
        const std::string_view line = bytes.substr(at, end - at);
        at = end + 1;
        if (JsonDepth(line, kMaxDepth) > kMaxDepth) return Status::Table;
        Json op = Json::parse(line.begin(), line.end(), nullptr, /*allow_exceptions=*/false);
        // Exactly one member is required, so a line can't carry both a put and a remove. An empty
        // line fails to parse and is refused as well.
        if (op.is_discarded() || !op.is_object() || op.size() != 1) return Status::Table;
        try {
            if (op.contains("put")) {
                TableEntry e;
                if (!ParseEntry(ObjectMember(op, "put"), e)) return Status::Table;
                if (auto it = where.find(e.entry); it != where.end()) {
                    entries[it->second] = std::move(e);
                    // A put after a remove of the same name brings the entry back at its old
                    // position.
                    gone[it->second] = 0;
                } else {
                    where.emplace(e.entry, entries.size());
                    // The name was copied into where before this move empties e. gone must grow
                    // together with entries, as both share one index.
                    entries.push_back(std::move(e));
                    gone.push_back(0);
                }
            } else if (op.contains("remove")) {
                const std::string name = Utf8Member(op, "remove");
                if (!rt::IsPathComponent(name)) return Status::Table;
                // Removing a name that isn't there is no error and changes nothing.
                if (auto it = where.find(name); it != where.end()) gone[it->second] = 1;
            } else {
                return Status::Table;
            }
        } catch (const FormatError&) {
            return Status::Table;
        } catch (const nlohmann::json::exception&) {
            return Status::Table;
        }
        // Advanced only once the line is applied, so it never counts an unfinished tail.
        wholeLength = at;
    }
    // An entry moved onto itself would lose its name (a moved-from string).
    std::size_t kept = 0;
    // Moves the survivors down over the gaps in their existing order; kept never runs ahead of i.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (gone[i]) continue;
        if (kept != i) entries[kept] = std::move(entries[i]);
        ++kept;
    }
    entries.resize(kept);
    return Status::Ok;
}

// Goes over items twice, since each belongs to just one of the two lists. Items 5 (in the
// library), 7 and 9 give one object for 5 and "notInLibrary": [7, 9].
std::string SerializeSend(bool addToExisting, const std::vector<SendItem>& items) {
    std::string out;
    out += "{\n  \"format\": ";
    AppendJsonString(out, kSendFormatName);
    out += ",\n  \"version\": " + std::to_string(kSendFormatVersion);
    out += ",\n  \"addToExisting\": ";
    out += addToExisting ? "true" : "false";
    out += ",\n  \"devices\": [";
    bool first = true;
    for (const SendItem& it : items) {
        if (!it.inLibrary) continue;
        out += first ? "\n    {\"id\": " : ",\n    {\"id\": ";
        first = false;
        out += std::to_string(it.id);
        out += ", \"entry\": ";
        AppendJsonString(out, std::string_view(it.entry));
        out += ", \"family\": \"";
        out += FamilyName(it.family);
        out += "\"}";
    }
    // first is still true when no item was in the library, and the list then closes as "[]".
    out += first ? "]" : "\n  ]";
    out += ",\n  \"notInLibrary\": [";
    first = true;
    for (const SendItem& it : items) {
        if (it.inLibrary) continue;
        if (!first) out += ", ";
        first = false;
        out += std::to_string(it.id);
    }
    out += "]\n}\n";
    return out;
}

} // namespace stelvar
