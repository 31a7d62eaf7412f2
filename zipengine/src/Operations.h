#pragma once
// The engine's work, with every argument resolved: paths in UTF-8, the
// record's values, the status callback.
#include <cstdint>
#include <string>

#include "Reporter.h"
#include "zipengine/ZipEngine.h"

namespace zipengine {

struct PackRequest {
    std::string archive;
    std::string items; // as the record gives it, quotes included
    bool recurse = false;
    bool storeOnly = false;
    int level = 6;
    std::string comment;
    Reporter reporter;
};
std::int32_t Pack(const PackRequest& request);

struct UnpackRequest {
    std::string archive;
    std::string pattern; // empty: every item
    std::string folder;
    bool overwrite = true;
    Reporter reporter;
};
std::int32_t Unpack(const UnpackRequest& request);

std::int32_t UnpackToMemory(const std::string& archive, std::int32_t index, unsigned char* buffer, std::uint32_t size,
                            Reporter reporter);

// Fills everything of info but its size field.
std::int32_t ReadItemInfo(const std::string& archive, std::int32_t index, ItemInfo& info);

} // namespace zipengine
