/*
 * Converts identifiers between their braced text form, the Guid struct and the C struct of the
 * boundary. Parsing accepts either letter case, while ToString writes upper case, so a parsed text
 * may not come back letter for letter.
 */
#include "component/Guid.h"

#include <cstdio>

namespace component {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads 2 * bytes hex digits at text[pos] into a big-endian number.
bool ReadHex(std::string_view text, std::size_t pos, int bytes, std::uint64_t& out) {
    // No bounds are checked here: the caller must have made sure that the digits lie inside the
    // text. For "1A" the result grows from 1 to 1 * 16 + 10 = 26.
    out = 0;
    for (int i = 0; i < 2 * bytes; ++i) {
        const int d = HexDigit(text[pos + i]);
        if (d < 0) return false;
        out = out << 4 | static_cast<std::uint64_t>(d);
    }
    return true;
}

} // namespace

std::string Guid::ToString() const {
    char buf[40];
    // The text takes 38 characters and a terminator, 39 of the 40 bytes.
    std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", data1, data2, data3, data4[0],
                  data4[1], data4[2], data4[3], data4[4], data4[5], data4[6], data4[7]);
    return buf;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
    if (text.size() != 38 || text[0] != '{' || text[37] != '}' || text[9] != '-' || text[14] != '-' ||
        text[19] != '-' || text[24] != '-')
        return std::nullopt;
    Guid g;
    std::uint64_t v = 0;
    if (!ReadHex(text, 1, 4, v)) return std::nullopt;
    g.data1 = static_cast<std::uint32_t>(v);
    if (!ReadHex(text, 10, 2, v)) return std::nullopt;
    g.data2 = static_cast<std::uint16_t>(v);
    if (!ReadHex(text, 15, 2, v)) return std::nullopt;
    g.data3 = static_cast<std::uint16_t>(v);
    // Start of each byte's two digits. The step from 22 to 25 skips the hyphen at 24, and the last
    // byte ends at 36, just before the closing brace.
    static constexpr std::size_t kPositions[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i) {
        if (!ReadHex(text, kPositions[i], 1, v)) return std::nullopt;
        g.data4[i] = static_cast<std::uint8_t>(v);
    }
    return g;
}

QcGuid Guid::ToAbi() const {
    QcGuid g{data1, data2, data3, {}};
    for (int i = 0; i < 8; ++i) g.data4[i] = data4[i];
    return g;
}

Guid Guid::FromAbi(const QcGuid& g) {
    Guid r{g.data1, g.data2, g.data3, {}};
    for (int i = 0; i < 8; ++i) r.data4[i] = g.data4[i];
    return r;
}

} // namespace component
