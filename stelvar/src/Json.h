#pragma once
// Small helpers shared by the file formats: writing JSON text by hand (the
// layout is chosen for reading: one line per step), and checked reading of
// parsed values. Reading failures throw FormatError, caught by each parser.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Status.h"

namespace stelvar {

using Json = nlohmann::json;

struct FormatError {
    Status status;
};

[[noreturn]] inline void Fail(Status s = Status::Damaged) { throw FormatError{s}; }

// Appends a JSON string literal of UTF-8 text.
void AppendJsonString(std::string& out, std::string_view utf8);
// Appends a JSON string literal of UTF-16 text.
void AppendJsonString(std::string& out, std::u16string_view text);
// Appends "key": value to an object's members, after a ", " unless first.
void Field(std::string& out, std::string_view key, long long value, bool first = false);
void TextField(std::string& out, std::string_view key, std::u16string_view value, bool first = false);

// Deepest nesting of arrays and objects in a JSON text (strings skipped);
// stops counting once limit is passed.
int JsonDepth(std::string_view bytes, int limit);

// Checked access to parsed values.
const Json& Member(const Json& object, const char* key); // object, key present
std::int64_t IntValue(const Json& v, std::int64_t lo, std::int64_t hi);
std::int64_t IntMember(const Json& object, const char* key, std::int64_t lo, std::int64_t hi);
std::u16string TextMember(const Json& object, const char* key);
std::string Utf8Member(const Json& object, const char* key);
bool BoolMember(const Json& object, const char* key);
const Json& ArrayMember(const Json& object, const char* key, std::size_t maxSize);
const Json& ObjectMember(const Json& object, const char* key);

} // namespace stelvar
