/*
 * Takes down what an engine call was given and plays back a prepared answer. An entry point calls
 * FakeTake first, which copies the raw record and drops the old answers, then reads the texts with
 * FakeText while their tokens are live, and ends with FakeReport, which sends the script to the
 * status callback.
 */
#pragma once
// What both stand-in entry points do with a record's tokens.
#include <cstring>
#include <string>

#include <sys/stat.h>

#include "FakeEngine.h"
#include "zipengine/ZipTokens.h"

#define FAKE_API __attribute__((visibility("default")))

inline std::string FakeText(std::uint32_t token) {
    void* data = nullptr;
    std::uint32_t size = 0;
    if (!ZipTokenGet(token, ZIPTOKEN_TEXT, &data, &size)) return "<no text>";
    const auto* text = static_cast<const char*>(data);
    // Searching within the token's size turns a missing NUL into a marker text instead of an
    // overread.
    const void* end = std::memchr(text, '\0', size);
    return end ? std::string(text, static_cast<const char*>(end)) : "<unterminated>";
}

inline bool FakeExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

template <class Record>
void FakeTake(FakeEngineState& s, const Record* record) {
    ++s.calls;
    const auto* bytes = reinterpret_cast<const unsigned char*>(record);
    s.record.assign(bytes, bytes + sizeof(Record));
    s.answers.clear();
}

// Reports the script through the first callback; the result of the call.
inline std::int32_t FakeReport(FakeEngineState& s, std::uint32_t proc, std::uint32_t user) {
    ZipStatusProc callback = ZipTokenGetProc(proc);
    void* object = nullptr;
    s.userResolved = ZipTokenGet(user, ZIPTOKEN_OBJECT, &object, nullptr) != 0;
    for (const FakeStatus& status : s.script) {
        if (!callback) break;
        const std::int32_t answer = callback(status.text.c_str(), status.value, s.passUser ? object : nullptr);
        s.answers.push_back(answer);
        // The stopping answer is already stored, so it is the last one in answers.
        if (answer != 0) return s.stoppedResult;
    }
    return s.result;
}
