/*
 * Writes JSON text piece by piece onto the end of a caller's string, and reads parsed values
 * through checks that throw by way of Fail. The readers build on each other: Member finds the key,
 * then the typed ones test kind, range or size, so a caller only ever receives a value that
 * passed. Nesting depth is measured on the raw bytes, without parsing them.
 */
#include "Json.h"

#include "Text.h"

namespace stelvar {

void AppendJsonString(std::string& out, std::string_view utf8) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (char ch : utf8) {
        // Where char is signed, bytes from 0x80 up are negative; compared as they are, they would
        // pass for control characters and UTF-8 text would be escaped.
        auto b = static_cast<unsigned char>(ch);
        switch (ch) {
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
                if (b < 0x20) {
                    out += "\\u00";
                    out += kHex[b >> 4];
                    out += kHex[b & 15];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

void AppendJsonString(std::string& out, std::u16string_view text) {
    AppendJsonString(out, std::string_view(Utf16ToUtf8(text)));
}

namespace {

// The key is written without escaping, so it must hold no quotes, backslashes or control
// characters.
void Key(std::string& out, const char* key, bool first) {
    if (!first) out += ", ";
    out += '"';
    out += key;
    out += "\": ";
}

} // namespace

void Field(std::string& out, const char* key, long long value, bool first) {
    Key(out, key, first);
    out += std::to_string(value);
}

void TextField(std::string& out, const char* key, std::u16string_view value, bool first) {
    Key(out, key, first);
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
