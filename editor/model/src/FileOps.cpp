/*
 * Changes files by way of a temporary in the target's own folder: the content is staged there in
 * full, then renamed onto the target, so a failed copy or conversion leaves the target as it was.
 * StagedFile owns the temporary and deletes it unless PlaceAt has handed it over. File system
 * errors become runtime errors through RaiseFor.
 */
#include "FileOps.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <QImage>
#include <QString>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <set>
#include <string>

#include "model/PictureFiles.h"
#include "runtime/RuntimeError.h"
#include "runtime/StaleTemporaries.h"
#include "runtime/Text.h"

namespace model::fileops {

namespace {

// The first temporary of this process in a folder removes what killed
// copies left there.
void SweepBeforeFirstTemporary(const fs::path& folder) {
    static std::mutex guard;
    static std::set<std::string> swept;
    // Held through the sweep too, so a second thread cannot create its temporary while leftovers
    // are still being removed.
    const std::lock_guard lock(guard);
    // With or without a closing slash one folder is swept once: a later copy
    // of this process in it is never taken for a leftover.
    std::string key = folder.lexically_normal().string();
    while (key.size() > 1 && key.back() == '/') key.pop_back();
    if (!swept.insert(key).second) return;
    rt::RemoveStaleTemporaries(folder.string());
}

} // namespace

// A null character would cut the path short at the system call and name another file, so it is
// refused here.
fs::path ToPath(std::u16string_view path) {
    if (path.find(u'\0') != std::u16string_view::npos) rt::Raise(rt::ErrBadFileName);
    return fs::path(rt::ToUtf8(path));
}

// Raise does not return, so no case falls through into the next.
void RaiseFor(const std::error_code& ec) {
    switch (ec.value()) {
        case ENOENT:
            rt::Raise(rt::ErrFileNotFound);
        case ENOTDIR:
            rt::Raise(rt::ErrPathNotFound);
        case EACCES:
        case EPERM:
        case EROFS:
            rt::Raise(rt::ErrPermissionDenied);
        case EEXIST:
            rt::Raise(rt::ErrFileExists);
        case ENAMETOOLONG:
            rt::Raise(rt::ErrBadFileName);
        default:
            rt::Raise(rt::ErrPathFileAccess);
    }
}

// Yields a free name without creating the file. The process id keeps processes apart and the
// shared atomic counter keeps threads apart.
fs::path TempPathIn(const fs::path& folder) {
    static std::atomic<unsigned> counter{0};
    SweepBeforeFirstTemporary(folder);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::string name = ".quorbel-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
        fs::path candidate = folder / name;
        std::error_code ec;
        if (!fs::exists(candidate, ec) && !ec) return candidate;
    }
    rt::Raise(rt::ErrFileExists);
}

fs::path StageCopy(const fs::path& source, const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_regular_file(source, ec))
        RaiseFor(ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory));
    // The name can be taken between the check and the copy; that shows up as EEXIST and a new name
    // is tried.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const fs::path staged = TempPathIn(folder);
        // copy_options::none refuses an existing target: nobody else's file is replaced.
        if (fs::copy_file(source, staged, fs::copy_options::none, ec)) return staged;
        if (ec.value() != EEXIST) {
            fs::remove(staged, ec);
            RaiseFor(ec ? ec : std::make_error_code(std::errc::io_error));
        }
    }
    rt::Raise(rt::ErrFileExists);
}

// The rename replaces an existing target in one step, which needs both paths on the same file
// system; hence staging in the target's folder.
void Place(const fs::path& staged, const fs::path& target) {
    std::error_code ec;
    fs::rename(staged, target, ec);
    if (ec) RaiseFor(ec);
}

void CopyReplacing(const fs::path& source, const fs::path& target) {
    StagedFile staged(StageCopy(source, target.parent_path()));
    staged.PlaceAt(target);
}

// A missing file is no error. The link itself is examined, not what it points to, so a dangling
// link is removed as well.
void RemoveIfExists(const fs::path& file) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(file, ec);
    if (ec || !fs::exists(st)) return;
    if (!fs::remove(file, ec) && ec) RaiseFor(ec);
}

namespace {

// The extension of the last path component, lower-cased; empty when none.
std::u16string LowerExtension(std::u16string_view path) {
    const std::size_t slash = path.find_last_of(u"/\\");
    const std::size_t dot = path.find_last_of(u'.');
    // A dot before the last slash belongs to a folder: in "a.d/pic" the dot is at 1 and the slash
    // at 3, so there is no extension.
    if (dot == std::u16string_view::npos || (slash != std::u16string_view::npos && dot < slash)) return {};
    return rt::LCase(path.substr(dot + 1));
}

} // namespace

// Has to agree with StageImage, which copies bmp and ico unchanged and converts other formats to
// BMP.
std::u16string KeptImageExtension(std::u16string_view source) {
    return LowerExtension(source) == u"ico" ? u"ico" : u"bmp";
}

StagedFile StageImage(std::u16string_view source, const fs::path& folder) {
    const fs::path from = ToPath(source);
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) rt::Raise(rt::ErrFileNotFound);
    const std::u16string ext = LowerExtension(source);
    if (ext == u"bmp" || ext == u"ico") return StagedFile(StageCopy(from, folder));
    const PictureRead read = ReadPicture(QString::fromStdString(from.string()));
    if (read.image.isNull()) RaiseUnreadablePicture(read);
    const QImage& image = read.image;
    // Owned before the save, so a partly written file is deleted when the save fails.
    StagedFile staged(TempPathIn(folder));
    if (!image.save(QString::fromStdString(staged.path().string()), "BMP")) rt::Raise(rt::ErrPathFileAccess);
    return staged;
}

// Swaps two existing entries atomically, so neither name is missing at any moment. False when the
// system refuses, with both left as they were.
bool ExchangeEntries(const fs::path& a, const fs::path& b) noexcept {
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

// The comparison by text also covers paths that do not exist; the second test finds one file
// behind different spellings or links.
bool SameFile(const fs::path& a, const fs::path& b) {
    if (a.lexically_normal() == b.lexically_normal()) return true;
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

StagedFile& StagedFile::operator=(StagedFile&& o) noexcept {
    if (this != &o) {
        Discard();
        path_ = std::move(o.path_);
        // Emptied so that the moved-from object's destructor does not delete the file now owned
        // here.
        o.path_.clear();
    }
    return *this;
}

StagedFile::~StagedFile() { Discard(); }

void StagedFile::PlaceAt(const fs::path& target) {
    Place(path_, target);
    // Reached only after a successful rename; if Place raises, the path stays and the destructor
    // removes the temporary.
    path_.clear();
}

void StagedFile::Discard() noexcept {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove(path_, ec);
    path_.clear();
}

} // namespace model::fileops
