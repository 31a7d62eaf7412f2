#pragma once
// File operations of the device folder, raising the run-time errors of the
// file system (53 not found, 70 permission denied, 75 access error, ...).
// Copies go through a temporary file in the target's folder that is renamed
// over the target, so a failed copy never leaves a half-written file in place
// of a good one.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace model::fileops {

namespace fs = std::filesystem;

fs::path ToPath(std::u16string_view path);
[[noreturn]] void RaiseFor(const std::error_code& ec);

// A fresh temporary file name in folder, not yet taken.
fs::path TempPathIn(const fs::path& folder);
// Copies source to a new temporary file in folder and returns its path.
fs::path StageCopy(const fs::path& source, const fs::path& folder);
// Renames a staged file over target.
void Place(const fs::path& staged, const fs::path& target);
// Copies source over target through a temporary file.
void CopyReplacing(const fs::path& source, const fs::path& target);
// Deletes the file when it is there (read-only files too).
void RemoveIfExists(const fs::path& file);
// Lets two existing entries trade names in one step; false when the system
// cannot (nothing changed then).
bool ExchangeEntries(const fs::path& a, const fs::path& b) noexcept;
// True when both name the same existing file, or the same path.
bool SameFile(const fs::path& a, const fs::path& b);

class StagedFile;

// The extension under which a chosen image is kept: "ico" for an ico file,
// "bmp" for anything else (extensions in any letter case).
std::u16string KeptImageExtension(std::u16string_view source);
// Stages source for keeping in folder under KeptImageExtension(source): a
// bmp or ico file is copied as it is, any other format converted to a bitmap.
// A missing source is error 53, one that is no readable picture error 481.
StagedFile StageImage(std::u16string_view source, const fs::path& folder);

// Removes a staged file on every way out unless it was placed.
class StagedFile {
public:
    StagedFile() = default;
    explicit StagedFile(fs::path p) : path_(std::move(p)) {}
    StagedFile(StagedFile&& o) noexcept : path_(std::move(o.path_)) { o.path_.clear(); }
    StagedFile& operator=(StagedFile&& o) noexcept;
    ~StagedFile();
    const fs::path& path() const { return path_; }
    bool empty() const { return path_.empty(); }
    void PlaceAt(const fs::path& target);

private:
    void Discard() noexcept;
    fs::path path_;
};

} // namespace model::fileops
