#pragma once
// The tokens that one engine call's record holds, freed when the call is over
// so that none outlives what it stands for.
#include <cstdint>
#include <string>
#include <vector>

#include "zipengine/ZipTokens.h"

namespace pakrune {

class CallTokens {
public:
    CallTokens() = default;
    CallTokens(const CallTokens&) = delete;
    CallTokens& operator=(const CallTokens&) = delete;
    ~CallTokens();

    // A text that must stay unchanged while the tokens live.
    std::uint32_t Text(const std::string& text);
    std::uint32_t Text(const char* text);
    // Null gives 0, the empty field.
    std::uint32_t Object(void* object);
    std::uint32_t Buffer(void* data, std::uint32_t size);
    std::uint32_t Proc(ZipStatusProc proc);

    // False when the table could not hold a token.
    bool Complete() const { return complete_; }

private:
    std::uint32_t Keep(std::uint32_t token);

    std::vector<std::uint32_t> tokens_;
    bool complete_ = true;
};

} // namespace pakrune
