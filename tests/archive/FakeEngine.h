#pragma once
// A stand-in ZIP engine (fake/libdzip.so, fake/libdunzip.so): it keeps the
// record it is given and what its tokens stood for during the call, and
// reports the status texts a test scripts.
#include <cstdint>
#include <string>
#include <vector>

#include "zipengine/ZipEngine.h"

struct FakeStatus {
    std::string text;
    std::int32_t value = 0;
};

struct FakeEngineState {
    // What the last call was given.
    int calls = 0;
    std::vector<unsigned char> record;
    std::string archive, items, folder, comment; // the texts behind the tokens
    bool archiveExisted = false;                 // a file stood at the archive path
    bool userResolved = false;                   // the user-value token was live
    std::vector<unsigned char> infoAtCall;       // the ItemInfo record as it arrived
    std::uint32_t bufferExtent = 0;              // what the buffer token was registered with
    std::vector<std::int32_t> answers;           // the callback's answer to each status text

    // What the next calls do.
    std::vector<FakeStatus> script;
    bool passUser = true; // false: the callback gets a null user value
    std::int32_t result = 0;
    std::int32_t stoppedResult = ZIPENGINE_E_STOPPED;
    std::string infoName;              // ITEM_INFO: the name at offset 70
    std::uint32_t infoValue = 0;       // ITEM_INFO: the value at offset 8
    bool infoNameUnterminated = false; // ITEM_INFO: fill the name area without a NUL

    void Reset() { *this = FakeEngineState(); }
};

FakeEngineState& FakeDzip();
FakeEngineState& FakeDunzip();
