/*
 * Answers whether a path names anything on disk, a folder included; an empty path, an embedded
 * null, a failed lookup or an exception gives false.
 */
#include "model/FileExists.h"

#include <filesystem>
#include <system_error>

#include "runtime/Text.h"

namespace model {

bool FileExists(std::u16string_view path) {
    try {
        if (path.empty() || path.find(u'\0') != std::u16string_view::npos) return false;
        const std::filesystem::path p(rt::ToUtf8(path));
        std::error_code ec;
        return std::filesystem::exists(p, ec) && !ec;
    } catch (...) {
        return false;
    }
}

} // namespace model
