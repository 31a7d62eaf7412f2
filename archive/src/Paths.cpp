/*
 * Builds paths as plain text: apart from asking for the current folder, nothing here looks at the
 * disk. The two builders compose in strings of their own, and Store copies the outcome into the
 * caller's buffer only when it fits, which is why input and output may be the same buffer.
 */
#include "Paths.h"

#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "runtime/Text.h"

namespace pakrune {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool Store(const std::string& s, char* out) {
    // The NUL needs the last byte: 259 characters fit, 260 do not.
    if (s.size() >= kPathCapacity) {
        out[0] = '\0';
        return false;
    }
    std::memcpy(out, s.c_str(), s.size() + 1);
    return true;
}

// The current folder in the code page of the texts.
std::string CurrentFolder() {
    std::vector<char> buf(4096);
    while (!::getcwd(buf.data(), buf.size())) {
        // ERANGE means the buffer was too small, so it is doubled and the call repeated; another
        // error gives an empty text.
        if (errno != ERANGE) return {};
        buf.resize(buf.size() * 2);
    }
    return rt::ToCodePage(rt::FromUtf8(buf.data()));
}

// "." and ".." taken out of an absolute path, as the platform would resolve
// them on the text alone; a trailing separator stays.
std::string Normalised(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && !IsSeparator(path[end])) ++end;
        std::string part = path.substr(start, end - start);
        if (part == "..") {
            // At the root there is nothing to take back, so "/../a" gives "/a".
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = end + 1;
    }
    std::string out;
    for (const auto& part : parts) out += "/" + part;
    const bool trailing = IsSeparator(path.back());
    // "/a/./b/../c/" leaves the parts a and c and gives "/a/c/"; "/a/.." leaves none and gives
    // "/", never an empty path.
    if (out.empty() || (trailing && !parts.empty())) out += "/";
    return out;
}

} // namespace

void ToBackslashes(char* path) {
    for (; *path; ++path) {
        if (*path == '\\') *path = '/';
    }
}

int FullPath(const char* name, char* buffer) {
    const std::string given = name ? name : "";
    if (given.empty()) {
        buffer[0] = '\0';
        return 0;
    }
    std::string full = IsSeparator(given.front()) ? given : CurrentFolder() + "/" + given;
    if (!Store(Normalised(full), buffer)) return 0;
    return static_cast<int>(std::strlen(buffer));
}

bool JoinItemPath(const char* base, const char* pattern, char* output) {
    std::string joined;
    if (!base || !*base) {
        joined = pattern ? pattern : "";
    } else if (!pattern || !*pattern) {
        joined = base;
    } else {
        std::string folder = base;
        std::string item = pattern; // a private copy: pattern may be output
        const bool driveName = folder.size() == 2 && folder[1] == ':';
        // One leading separator of the item is dropped, so "/a" and "/b" join to "/a/b" instead of
        // the item standing as an absolute path.
        if (IsSeparator(item.front()) && !driveName) item.erase(0, 1);
        if (folder.size() >= 2 && folder.back() == '.' && IsSeparator(folder[folder.size() - 2])) folder.pop_back();
        joined = IsSeparator(folder.back()) ? folder + item : folder + "/" + item;
    }
    if (!Store(joined, output)) return false;
    ToBackslashes(output);
    return true;
}

} // namespace pakrune
