#include "TableFormat.h"

#include <limits>

#include "DeviceFormat.h"
#include "Json.h"
#include "Text.h"
#include "runtime/Paths.h"

namespace stelvar {

namespace {

constexpr int kMaxDepth = 8;

} // namespace

std::string SerializeTable(const std::vector<TableEntry>& entries) {
    std::string out;
    out.reserve(64 + entries.size() * 128);
    out += "{\n  \"format\": ";
    AppendJsonString(out, kTableFormatName);
    out += ",\n  \"version\": " + std::to_string(kTableFormatVersion);
    out += ",\n  \"devices\": [";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TableEntry& e = entries[i];
        out += i ? ",\n    {\"entry\": " : "\n    {\"entry\": ";
        AppendJsonString(out, std::string_view(e.entry));
        out += ", \"family\": \"";
        out += FamilyName(e.family);
        out += '"';
        Field(out, "id", e.id);
        Field(out, "familyId", e.familyId);
        Field(out, "size", e.stamp.size);
        Field(out, "mtime", e.stamp.mtimeNs);
        out += ", \"inode\": " + std::to_string(e.stamp.inode);
        out += '}';
    }
    out += entries.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

Status ParseTable(std::string_view bytes, std::vector<TableEntry>& out) {
    if (bytes.size() > kMaxTableFileBytes) return Status::Table;
    if (JsonDepth(bytes, kMaxDepth) > kMaxDepth) return Status::Table;
    Json root = Json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) return Status::Table;
    try {
        if (Utf8Member(root, "format") != kTableFormatName) return Status::Table;
        if (IntMember(root, "version", kTableFormatVersion, kTableFormatVersion) != kTableFormatVersion) {
            return Status::Table;
        }
        std::vector<TableEntry> entries;
        const Json& devices = ArrayMember(root, "devices", std::numeric_limits<std::size_t>::max());
        entries.reserve(devices.size());
        for (const Json& d : devices) {
            TableEntry e;
            e.entry = Utf8Member(d, "entry");
            std::u16string check;
            if (!rt::IsPathComponent(e.entry) || !Utf8ToUtf16(e.entry, check)) return Status::Table;
            if (!FamilyOfName(Utf8Member(d, "family"), e.family)) return Status::Table;
            e.id = static_cast<std::int32_t>(
                IntMember(d, "id", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
            e.familyId = static_cast<std::uint8_t>(IntMember(d, "familyId", 0, 255));
            e.stamp.size = IntMember(d, "size", -1, std::numeric_limits<std::int64_t>::max());
            e.stamp.mtimeNs = IntMember(d, "mtime", std::numeric_limits<std::int64_t>::min(),
                                        std::numeric_limits<std::int64_t>::max());
            const Json& inode = Member(d, "inode");
            if (!inode.is_number_unsigned()) return Status::Table;
            e.stamp.inode = inode.get<std::uint64_t>();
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
