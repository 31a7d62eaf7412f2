#pragma once
// File system access: bounded reads, atomic replacement, stamps and folder
// listings. Paths are UTF-8; every failure is a Status, never an exception.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Status.h"
#include "TableFormat.h"

namespace stelvar {

// Reads a whole regular file of at most maxBytes. NotFound when it does not
// exist, Read on any other failure or when it is larger.
Status ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& out);

// Reads at most n bytes from the start of a file; wholeFile tells whether
// that was all of it.
Status ReadFileStart(const std::string& path, std::size_t n, std::string& out, bool& wholeFile);

// Replaces path by bytes: a temporary file in the same folder, written,
// flushed to disk and renamed over path; the folder is flushed too. On any
// failure the temporary file is removed, path is as it was, and the result
// is Status::Write.
Status WriteFileAtomic(const std::string& path, std::string_view bytes);

// Appends bytes to path (created when missing), without flushing them. When
// keepLength is not negative, anything past it is cut off first. On a
// failure nothing of bytes is left in the file and the result is Status::Write.
Status AppendToFile(const std::string& path, std::string_view bytes, std::int64_t keepLength);

// A file held open for appending from one call to the next.
class AppendingFile {
public:
    AppendingFile() = default;
    ~AppendingFile() { Close(); }
    AppendingFile(AppendingFile&& o) noexcept : fd_(o.fd_), inode_(o.inode_) { o.fd_ = -1; }
    AppendingFile& operator=(AppendingFile&& o) noexcept;
    AppendingFile(const AppendingFile&) = delete;
    AppendingFile& operator=(const AppendingFile&) = delete;

    // Appends as AppendToFile does. The file held is used while path's
    // stamp, as the caller has just taken it (none: missing), still names it;
    // otherwise path is opened (created) again. after: its stamp afterwards.
    Status Append(const std::string& path, const std::optional<FileStamp>& now, std::string_view bytes,
                  std::int64_t keepLength, std::optional<FileStamp>& after);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    std::uint64_t inode_ = 0;
};
// Removes a file; true when it is gone (also when it was never there).
bool RemoveFile(const std::string& path);

enum class EntryKind { Missing, File, Folder, Other };
EntryKind KindOf(const std::string& path);
// True when nothing is at path (as opposed to an entry that cannot be reached).
bool NothingAt(const std::string& path);
// True when both paths name one existing folder (however they are spelt).
bool SameFolder(const std::string& a, const std::string& b);
std::optional<FileStamp> StampOf(const std::string& path);
// The stamp of a folder: it changes when an entry is added, removed or renamed.
std::optional<FileStamp> FolderStampOf(const std::string& path);

struct FolderEntry {
    std::string name;
    EntryKind kind = EntryKind::Other;
};
// The entries of a folder (without "." and ".."), following symbolic links.
Status ListFolder(const std::string& folder, std::vector<FolderEntry>& out);

// Creates one folder level; true when it was created (false: it existed or
// could not be made; KindOf tells which).
bool MakeFolder(const std::string& path);
void RemoveEmptyFolder(const std::string& path);
// Renames a new entry into place; false (and nothing moved) when an entry of
// that name is there already.
bool MoveIntoPlace(const std::string& from, const std::string& to);
// Brings a folder's own changes (entries added, renamed) to the disk.
void SyncFolder(const std::string& path);

std::string JoinPath(const std::string& folder, std::string_view name);
// The part of a path before its last "/" ("/" for a top-level entry, "."
// when there is none), and the part after it.
std::string ParentOf(std::string_view path);
std::string_view LastComponentOf(std::string_view path);

} // namespace stelvar
