// Packing: the files that the item pattern names, added to the
// archive (made when missing). libzip writes the archive whole on close and
// discards it on any failure or stop, so an old archive stays as it was.
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include <sys/stat.h>

#include "Archive.h"
#include "ItemNames.h"
#include "Operations.h"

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

bool SourceOf(const std::string& path, const std::string& name, Source& out) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    out = Source{path, name, static_cast<std::uint64_t>(st.st_size), static_cast<unsigned>(st.st_mode & 0777),
                 st.st_mtime};
    return true;
}

// Hidden names match only a pattern that names them so, as in a shell.
bool Matches(const std::string& name, const std::string& pattern) {
    if (name.front() == '.' && pattern.front() != '.') return false;
    return MatchesPattern(name, pattern);
}

class Lister {
public:
    Lister(const std::string& pattern, bool recurse, const std::string& archive)
        : pattern_(pattern), recurse_(recurse), archive_(archive) {}

    bool List(const fs::path& folder, const std::string& prefix, std::vector<Source>& out) {
        std::error_code ec;
        std::vector<fs::directory_entry> entries;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
        if (ec) return false;
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
        for (const auto& entry : entries) {
            const std::string name = entry.path().filename().string();
            Source s;
            if (Matches(name, pattern_) && SourceOf(entry.path().string(), prefix + name, s) && !IsArchive(s.path)) {
                out.push_back(std::move(s));
            }
            // A linked folder is not walked: it may lead back up.
            if (recurse_ && name.front() != '.' && entry.is_directory(ec) && !entry.is_symlink(ec)) {
                if (!List(entry.path(), prefix + name + "/", out)) return false;
            }
        }
        return true;
    }

    bool IsArchive(const std::string& path) const {
        std::error_code ec;
        return fs::equivalent(path, archive_, ec);
    }

private:
    std::string pattern_;
    bool recurse_;
    std::string archive_;
};

std::int32_t ListSources(const PackRequest& r, std::vector<Source>& out) {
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
    if (!HasWildcard(pattern) && !r.recurse) {
        Source s;
        if (SourceOf(itemText, pattern, s) && !lister.IsArchive(itemText)) out.push_back(std::move(s));
    } else if (!lister.List(folder, "", out)) {
        return ZIPENGINE_E_READ;
    }
    return out.empty() ? ZIPENGINE_E_NOTHING : ZIPENGINE_OK;
}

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
    if (std::int32_t s = ListSources(r, sources); s != ZIPENGINE_OK) return s;

    Archive archive;
    if (!archive.Open(r.archive, ZIP_CREATE)) return ZIPENGINE_E_OPEN;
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
    return ZIPENGINE_OK;
}

} // namespace zipengine
