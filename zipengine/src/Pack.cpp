// Packing: the files that the item pattern names, added to the
// archive (made when missing). libzip writes the archive whole on close and
// discards it on any failure or stop, so an old archive stays as it was.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Archive.h"
#include "ItemNames.h"
#include "Operations.h"
#include "WorkNames.h"

namespace fs = std::filesystem;

namespace zipengine {

namespace {

struct Source {
    std::string path;
    std::string name; // in the archive
    std::uint64_t size = 0;
    unsigned mode = 0644;
    time_t modified = 0;
};

std::string Unquoted(std::string s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

enum class Found { kFile, kLink, kOther };

// What path is, a link not followed; out filled for a file.
Found SourceOf(const std::string& path, const std::string& name, Source& out) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return Found::kOther;
    if (S_ISLNK(st.st_mode)) return Found::kLink;
    if (!S_ISREG(st.st_mode)) return Found::kOther;
    out = Source{path, name, static_cast<std::uint64_t>(st.st_size), static_cast<unsigned>(st.st_mode & 0777),
                 st.st_mtime};
    return Found::kFile;
}

// Hidden names match only a pattern that names them so, as in a shell.
bool Matches(const std::string& name, const std::string& pattern) {
    if (name.front() == '.' && pattern.front() != '.') return false;
    return MatchesPattern(name, pattern);
}

// The files to pack. A link that would be packed or walked is refused, not
// followed: it may lead anywhere, back up included.
class Lister {
public:
    Lister(const std::string& pattern, bool recurse, const std::string& archive)
        : pattern_(pattern), recurse_(recurse), archive_(archive) {}

    std::int32_t List(const fs::path& folder, const std::string& prefix, std::vector<Source>& out) {
        std::error_code ec;
        std::vector<fs::directory_entry> entries;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
        if (ec) return ZIPENGINE_E_READ;
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
        for (const auto& entry : entries) {
            const std::string name = entry.path().filename().string();
            const bool matches = Matches(name, pattern_);
            const bool walked = recurse_ && name.front() != '.';
            Source s;
            const Found found = matches ? SourceOf(entry.path().string(), prefix + name, s) : Found::kOther;
            if (found == Found::kLink || (walked && entry.is_symlink(ec) && entry.is_directory(ec))) {
                refused_ = prefix + name;
                return ZIPENGINE_E_NAME;
            }
            if (found == Found::kFile && !IsArchive(s.path)) out.push_back(std::move(s));
            if (walked && entry.is_directory(ec) && !entry.is_symlink(ec)) {
                if (std::int32_t r = List(entry.path(), prefix + name + "/", out); r != ZIPENGINE_OK) return r;
            }
        }
        return ZIPENGINE_OK;
    }

    // One file named alone.
    std::int32_t One(const std::string& path, const std::string& name, std::vector<Source>& out) {
        Source s;
        const Found found = SourceOf(path, name, s);
        if (found == Found::kLink) {
            refused_ = name;
            return ZIPENGINE_E_NAME;
        }
        if (found == Found::kFile && !IsArchive(path)) out.push_back(std::move(s));
        return ZIPENGINE_OK;
    }

    bool IsArchive(const std::string& path) const {
        std::error_code ec;
        return fs::equivalent(path, archive_, ec);
    }
    // The name of the link refused, as it would have been stored.
    const std::string& Refused() const { return refused_; }

private:
    std::string pattern_;
    bool recurse_;
    std::string archive_;
    std::string refused_;
};

std::int32_t ListSources(const PackRequest& r, std::vector<Source>& out, std::string& refusedLink) {
    const std::string itemText = Unquoted(r.items);
    if (itemText.empty()) return ZIPENGINE_E_NOTHING;
    std::error_code ec;
    std::string folder, pattern;
    if (!HasWildcard(itemText) && fs::is_directory(itemText, ec)) {
        folder = itemText;
        pattern = "*";
    } else {
        const auto slash = itemText.rfind('/');
        folder = slash == std::string::npos ? "." : slash == 0 ? "/" : itemText.substr(0, slash);
        pattern = slash == std::string::npos ? itemText : itemText.substr(slash + 1);
    }
    if (pattern.empty()) return ZIPENGINE_E_NOTHING;
    Lister lister(pattern, r.recurse, r.archive);
    const std::int32_t listed =
        !HasWildcard(pattern) && !r.recurse ? lister.One(itemText, pattern, out) : lister.List(folder, "", out);
    refusedLink = lister.Refused();
    if (listed != ZIPENGINE_OK) return listed;
    return out.empty() ? ZIPENGINE_E_NOTHING : ZIPENGINE_OK;
}

// The archive as libzip works on it: a short name beside the archive, then
// renamed to it. libzip writes under the name it is given and a suffix of its
// own, which a name near the file system's limit leaves no room for. An
// existing archive is linked (copied where links cannot be made) and stays
// as it was until the rename; the work name goes unless the rename happened.
class WorkArchive {
public:
    explicit WorkArchive(std::string archive) : archive_(std::move(archive)) {}
    WorkArchive(const WorkArchive&) = delete;
    WorkArchive& operator=(const WorkArchive&) = delete;
    ~WorkArchive() {
        if (!work_.empty()) ::unlink(work_.c_str());
    }

    // A result code: the archive to be made anew or the old one's copy is there.
    std::int32_t Start() {
        const auto slash = archive_.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : archive_.substr(0, slash);
        struct stat st {};
        const bool exists = ::stat(archive_.c_str(), &st) == 0;
        if (exists && !S_ISREG(st.st_mode)) return ZIPENGINE_E_OPEN;
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string work = WorkName(folder, "pack");
            if (exists ? Link(work) : Create(work)) {
                work_ = std::move(work);
                fresh_ = !exists;
                return ZIPENGINE_OK;
            }
            if (errno != EEXIST) return ZIPENGINE_E_WRITE;
        }
        return ZIPENGINE_E_WRITE;
    }
    const std::string& path() const { return work_; }
    // zip_open's flags for the work file.
    int OpenFlags() const { return fresh_ ? ZIP_CREATE | ZIP_TRUNCATE : ZIP_CREATE; }
    bool Commit() {
        if (::rename(work_.c_str(), archive_.c_str()) != 0) return false;
        work_.clear();
        return true;
    }

private:
    bool Link(const std::string& work) {
        if (::link(archive_.c_str(), work.c_str()) == 0) return true;
        if (errno == EEXIST) return false;
        std::error_code ec;
        if (fs::copy_file(archive_, work, ec)) return true;
        if (ec == std::errc::file_exists) errno = EEXIST;
        return false;
    }
    // An empty file, to be taken for a new archive.
    static bool Create(const std::string& work) {
        const int fd = ::open(work.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) return false;
        ::close(fd);
        return true;
    }

    std::string archive_;
    std::string work_;
    bool fresh_ = false;
};

std::int32_t CloseError(int zipError) {
    switch (zipError) {
        case ZIP_ER_OPEN:
        case ZIP_ER_READ:
        case ZIP_ER_NOENT:
        case ZIP_ER_CHANGED:
            return ZIPENGINE_E_READ;
        case ZIP_ER_MEMORY:
            return ZIPENGINE_E_MEMORY;
        case ZIP_ER_CANCELLED:
            return ZIPENGINE_E_STOPPED;
        default:
            return ZIPENGINE_E_WRITE;
    }
}

} // namespace

std::int32_t Pack(const PackRequest& r) {
    std::vector<Source> sources;
    std::string refusedLink;
    if (std::int32_t s = ListSources(r, sources, refusedLink); s != ZIPENGINE_OK) {
        if (!refusedLink.empty()) r.reporter.Report("Link refused: " + refusedLink, 0);
        return s;
    }

    WorkArchive work(r.archive);
    if (std::int32_t s = work.Start(); s != ZIPENGINE_OK) return s;
    Archive archive;
    if (!archive.Open(work.path(), work.OpenFlags())) return ZIPENGINE_E_OPEN;
    zip_t* za = archive.get();
    const std::int32_t method = r.storeOnly ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const Source& s = sources[i];
        if (!r.reporter.Progress(i + 1, sources.size(), s.size) || !r.reporter.Report(s.name, s.size)) {
            return ZIPENGINE_E_STOPPED;
        }
        zip_source_t* data = zip_source_file(za, s.path.c_str(), 0, -1);
        if (!data) return ZIPENGINE_E_READ;
        const zip_int64_t index = zip_file_add(za, s.name.c_str(), data, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(data);
            return ZIPENGINE_E_WRITE;
        }
        const auto at = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(za, at, method, static_cast<zip_uint32_t>(r.level)) != 0 ||
            zip_file_set_external_attributes(za, at, 0, ZIP_OPSYS_UNIX, (S_IFREG | s.mode) << 16) != 0 ||
            zip_file_set_mtime(za, at, s.modified, 0) != 0) {
            return ZIPENGINE_E_WRITE;
        }
    }
    if (!r.comment.empty() &&
        zip_set_archive_comment(za, r.comment.data(),
                                static_cast<zip_uint16_t>(std::min<std::size_t>(r.comment.size(), 0xFFFF))) != 0) {
        return ZIPENGINE_E_WRITE;
    }
    if (int error = archive.Close(); error != 0) return CloseError(error);
    return work.Commit() ? ZIPENGINE_OK : ZIPENGINE_E_WRITE;
}

} // namespace zipengine
