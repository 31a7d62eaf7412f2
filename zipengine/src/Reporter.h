#pragma once
// The status callback of one command, as the engine's operations use it.
#include <cstdint>
#include <string>
#include <string_view>

#include "zipengine/ZipStatus.h"

namespace zipengine {

class Reporter {
public:
    Reporter() = default;
    Reporter(ZipStatusProc proc, void* user) : proc_(proc), user_(user) {}

    // Reports a text given in UTF-8 (the callback gets its code-page form);
    // false once the callback asked to stop.
    bool Report(std::string_view utf8Text, std::uint64_t value) const;
    bool Progress(std::size_t number, std::size_t count, std::uint64_t value) const;

private:
    ZipStatusProc proc_ = nullptr;
    void* user_ = nullptr;
};

} // namespace zipengine
