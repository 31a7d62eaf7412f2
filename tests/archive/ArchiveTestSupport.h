/*
 * Gives archive tests a scratch folder that removes itself, helpers to make, read and list files,
 * and a Quillet that keeps its notifications in order as comparable values. A test can also have
 * that Quillet call Stop at a chosen file or progress notice.
 */
#pragma once
// Temporary folders, files and a Quillet that writes down what it hears.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "pakrune/Quillet.h"

namespace archive_test {

namespace fs = std::filesystem;

// Owns its folder from construction to destruction; a copy would delete the same folder a second
// time, so copying is off.
class TempDir {
public:
    TempDir() {
        // The process id separates test programs running side by side, the counter the folders
        // within one.
        static std::atomic<int> counter{0};
        path_ = fs::temp_directory_path() /
                ("pakrune-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A process id can return, so a folder left by a killed run is cleared first.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

inline void WriteFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are written before
    // the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that can't be opened reads as an empty string, the same as an empty file.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The standard fixes the mt19937 sequence, so a seed gives the same bytes on each run.
inline std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(gen() & 0xFF);
    return s;
}

// Every entry below folder, as relative paths ("sub/a.txt"), hidden ones too.
inline std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        out.push_back(fs::relative(it->path(), folder).string());
    }
    // Directory order is unspecified; sorting makes the list comparable.
    std::sort(out.begin(), out.end());
    return out;
}

// The meaning of a and b depends on kind: mode and stopFlag for "begin", mode and result for
// "done", the first two arguments for "progress", and zeros for "file".
struct Heard {
    std::string kind; // "begin", "done", "progress", "file"
    std::string text;
    std::int32_t a = 0, b = 0, value = 0;
    bool operator==(const Heard&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Heard& h) {
    return os << h.kind << "(" << h.text << "," << h.a << "," << h.b << "," << h.value << ")";
}

// Writes down every notification; stopAtFile > 0 stops at that file notice.
class RecordingQuillet : public Quillet {
public:
    std::vector<Heard> heard;
    int stopAtFile = 0;
    int stopAtProgress = 0;

    void OnBegin() override { heard.push_back({"begin", "", mode, stopFlag, 0}); }
    void OnDone() override { heard.push_back({"done", "", mode, result, 0}); }
    void OnProgress(std::int32_t n, std::int32_t m, std::int32_t v) override {
        heard.push_back({"progress", "", n, m, v});
        // Compares the reported number n, not how many progress notices have come.
        if (stopAtProgress > 0 && n == stopAtProgress) Stop();
    }
    void OnFile(const char* text, std::int32_t v) override {
        heard.push_back({"file", text, 0, 0, v});
        // The notice is recorded first, so the count includes it: stopAtFile = 2 stops at the
        // second file.
        if (stopAtFile > 0 && static_cast<int>(Files().size()) == stopAtFile) Stop();
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        for (const auto& h : heard) {
            if (h.kind == "file") out.push_back(h.text);
        }
        return out;
    }
};

} // namespace archive_test
