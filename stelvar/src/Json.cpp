#include "Json.h"

#include <algorithm>
#include <charconv>
#include <type_traits>

#include "Text.h"

namespace stelvar {

namespace {

// The escape of a code unit that cannot stand as itself in a JSON string.
void AppendEscape(std::string& out, std::uint32_t unit) {
    static constexpr char kHex[] = "0123456789abcdef";
    switch (unit) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += "\\u00";
            out += kHex[unit >> 4];
            out += kHex[unit & 15];
    }
}

void AppendUnits(std::string& out, const char* from, const char* to) { out.append(from, to); }

// ASCII units only.
void AppendUnits(std::string& out, const char16_t* from, const char16_t* to) {
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(to - from));
    std::transform(from, to, out.begin() + static_cast<std::ptrdiff_t>(at),
                   [](char16_t unit) { return static_cast<char>(unit); });
}

// Each run of units that stand as themselves goes in with one append: a
// device file is thousands of short texts.
template <class Unit>
void AppendQuoted(std::string& out, const Unit* text, std::size_t size) {
    out += '"';
    std::size_t plain = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const auto unit = static_cast<std::make_unsigned_t<Unit>>(text[i]);
        if (unit >= 0x20 && unit != '"' && unit != '\\') continue;
        AppendUnits(out, text + plain, text + i);
        AppendEscape(out, unit);
        plain = i + 1;
    }
    AppendUnits(out, text + plain, text + size);
    out += '"';
}

// Member keys are short names: each member goes in with one append.
constexpr std::size_t kShortKey = 48;

// Writes `, "key": ` (or `"key": ` when first) at `at`.
char* PutKey(char* at, std::string_view key, bool first) {
    if (!first) {
        *at++ = ',';
        *at++ = ' ';
    }
    *at++ = '"';
    at = std::copy(key.begin(), key.end(), at);
    *at++ = '"';
    *at++ = ':';
    *at++ = ' ';
    return at;
}

void AppendKey(std::string& out, std::string_view key, bool first) {
    if (key.size() > kShortKey) {
        out += first ? "\"" : ", \"";
        out += key;
        out += "\": ";
        return;
    }
    char opening[kShortKey + 8];
    out.append(opening, PutKey(opening, key, first));
}

} // namespace

void AppendJsonString(std::string& out, std::string_view utf8) { AppendQuoted(out, utf8.data(), utf8.size()); }

void AppendJsonString(std::string& out, std::u16string_view text) {
    // ASCII text is its own UTF-8: no converted copy.
    if (std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit < 0x80; })) {
        AppendQuoted(out, text.data(), text.size());
        return;
    }
    const std::string utf8 = Utf16ToUtf8(text);
    AppendQuoted(out, utf8.data(), utf8.size());
}

void Field(std::string& out, std::string_view key, long long value, bool first) {
    if (key.size() > kShortKey) {
        AppendKey(out, key, first);
        out += std::to_string(value);
        return;
    }
    char member[kShortKey + 8 + 24];
    char* at = PutKey(member, key, first);
    at = std::to_chars(at, member + sizeof member, value).ptr;
    out.append(member, at);
}

void TextField(std::string& out, std::string_view key, std::u16string_view value, bool first) {
    AppendKey(out, key, first);
    AppendJsonString(out, value);
}

int JsonDepth(std::string_view bytes, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char ch : bytes) {
        if (inString) {
            // The character after a backslash is skipped whatever it is, so an escaped quote does
            // not end the string and brackets after it stay uncounted.
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                inString = false;
            continue;
        }
        if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > deepest) {
                deepest = depth;
                // With a limit of 2, "[[[[" returns 3 at the third bracket; a result above limit
                // means too deep, not the true depth.
                if (deepest > limit) return deepest;
            }
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return deepest;
}

// The reference points into object and is valid only as long as that value lives unchanged.
const Json& Member(const Json& object, const char* key) {
    if (!object.is_object()) Fail();
    auto it = object.find(key);
    if (it == object.end()) Fail();
    return *it;
}

std::int64_t IntValue(const Json& v, std::int64_t lo, std::int64_t hi) {
    // Tested first because is_number_integer is also true for unsigned values.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        // A negative hi must be caught before the cast, which would turn -1 into the largest
        // unsigned number and let everything pass. Once u is at most hi, it fits the signed type
        // for the comparison with lo.
        if (hi < 0 || u > static_cast<std::uint64_t>(hi) || static_cast<std::int64_t>(u) < lo) Fail();
        return static_cast<std::int64_t>(u);
    }
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        if (i < lo || i > hi) Fail();
        return i;
    }
    // Fractions end here too, even 1.0, as do strings and null.
    Fail();
}

std::int64_t IntMember(const Json& object, const char* key, std::int64_t lo, std::int64_t hi) {
    return IntValue(Member(object, key), lo, hi);
}

std::string Utf8Member(const Json& object, const char* key) {
    const Json& v = Member(object, key);
    if (!v.is_string()) Fail();
    return v.get_ref<const std::string&>();
}

std::u16string TextMember(const Json& object, const char* key) {
    const Json& v = Member(object, key);
    if (!v.is_string()) Fail();
    std::u16string out;
    // Text that cannot be converted counts as damage to the file, like a wrong type.
    if (!Utf8ToUtf16(v.get_ref<const std::string&>(), out)) Fail();
    return out;
}

bool BoolMember(const Json& object, const char* key) {
    const Json& v = Member(object, key);
    if (!v.is_boolean()) Fail();
    return v.get<bool>();
}

const Json& ArrayMember(const Json& object, const char* key, std::size_t maxSize) {
    const Json& v = Member(object, key);
    if (!v.is_array() || v.size() > maxSize) Fail();
    return v;
}

const Json& ObjectMember(const Json& object, const char* key) {
    const Json& v = Member(object, key);
    if (!v.is_object()) Fail();
    return v;
}

} // namespace stelvar
