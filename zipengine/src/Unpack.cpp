// Unpacking: every item is checked before anything is written; each file is
// written beside its place under a temporary name and renamed once its bytes
// and checksum are whole, so no partial file ever stands under an item's name.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Archive.h"
#include "EngineText.h"
#include "ItemNames.h"
#include "Operations.h"
#include "WorkNames.h"

namespace zipengine {

namespace {

// One selected entry. An archive that gives no size leaves it at 0, and ReadDeclared then accepts
// the item only if it is empty.
struct Item {
    zip_uint64_t index = 0;
    std::string name; // UTF-8, as the archive holds it
    std::vector<std::string> parts;
    bool folder = false;
    std::uint64_t size = 0;
};

// Unix archives keep the file mode in the upper 16 bits: attributes 0xA1FF0000 shift down to
// 0xA1FF, octal 120777, a link. Items from other systems, or with unreadable attributes, count as
// no link.
bool IsLink(zip_t* za, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, index, 0, &system, &attributes) != 0) return false;
    return system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

bool IsEncrypted(const zip_stat_t& st) {
    return (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
}

// Damaged data and lack of memory keep codes of their own; every other libzip error becomes a
// plain read error.
std::int32_t ReadError(int zipError) {
    switch (zipError) {
        case ZIP_ER_CRC:
        case ZIP_ER_INCONS:
            return ZIPENGINE_E_CHECKSUM;
        case ZIP_ER_MEMORY:
            return ZIPENGINE_E_MEMORY;
        default:
            return ZIPENGINE_E_READ;
    }
}

// The items that the pattern selects, each checked: a name that would leave
// the folder, a link or an encrypted item fails the whole command.
std::int32_t SelectItems(zip_t* za, const std::string& pattern, std::vector<Item>& out) {
    const zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        if (zip_stat_index(za, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) return ZIPENGINE_E_OPEN;
        Item item{index, st.name, {}, false, (st.valid & ZIP_STAT_SIZE) ? st.size : 0};
        // The pattern comes before the checks, so an unsafe name that it leaves out does not fail
        // the command.
        if (!pattern.empty() && !MatchesPattern(item.name, pattern)) continue;
        item.parts = SafeItemPath(item.name);
        // Later code counts on parts not being empty: UnpackItem takes parts.size() - 1 and
        // parts.back().
        if (item.parts.empty() || IsLink(za, index)) return ZIPENGINE_E_NAME;
        if (IsEncrypted(st)) return ZIPENGINE_E_READ;
        item.folder = item.name.back() == '/' || item.name.back() == '\\';
        out.push_back(std::move(item));
    }
    return out.empty() ? ZIPENGINE_E_NOTHING : ZIPENGINE_OK;
}

// The folder for parts [0, n) below base, made where missing. A linked
// folder on the way is refused: it would lead out of the destination.
std::int32_t MakeFolders(std::string& path, const std::vector<std::string>& parts, std::size_t n) {
    // The path grows in place, so on success the caller holds the deepest folder: "/out" with
    // parts a, b, c.txt and n = 2 becomes "/out/a/b".
    for (std::size_t i = 0; i < n; ++i) {
        path += "/" + parts[i];
        struct stat st {};
        // lstat looks at the entry itself; stat would follow a link and report the folder behind
        // it.
        if (::lstat(path.c_str(), &st) == 0) {
            if (S_ISLNK(st.st_mode)) return ZIPENGINE_E_NAME;
            if (!S_ISDIR(st.st_mode)) return ZIPENGINE_E_WRITE;
        } else if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) {
            return ZIPENGINE_E_WRITE;
        }
    }
    return ZIPENGINE_OK;
}

// write may take fewer bytes than asked, so the loop moves on by what was taken. A call
// interrupted by a signal is repeated.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A new file in folder, under a name that no item of ours takes.
int CreateTemporary(const std::string& folder, std::string& temp) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = WorkName(folder, "unpack");
        // O_EXCL makes open fail on a name already present instead of reusing that file. Only that
        // failure is worth another try, since WorkName then gives a new name; any other error
        // returns at once.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The item's data, passed on chunk by chunk, that must come to exactly its
// declared size: reading stops one byte past it, so an item that holds far
// more than it declares costs no more than what it declares.
template <class Sink>
std::int32_t ReadDeclared(ItemReader& reader, std::uint64_t declared, Sink sink) {
    std::vector<char> chunk(1 << 16);
    std::uint64_t read = 0;
    for (;;) {
        const std::uint64_t left = declared - read;
        // With 10 bytes left this asks for 11, so one surplus byte shows up. With a full chunk or
        // more left it asks for just the chunk, and the surplus shows in a later round. Since read
        // never passes declared here, left cannot wrap.
        const zip_int64_t n = reader.Read(chunk.data(), left < chunk.size() ? left + 1 : chunk.size());
        if (n < 0) return ReadError(reader.Error());
        // Only a read of 0 ends the loop, not the count: after the last declared byte, one more
        // byte is still asked for.
        if (n == 0) break;
        read += static_cast<std::uint64_t>(n);
        // Tested before the sink runs, so the sink never gets more than declared bytes in total.
        if (read > declared) return ZIPENGINE_E_CHECKSUM;
        if (std::int32_t s = sink(chunk.data(), static_cast<std::size_t>(n)); s != ZIPENGINE_OK) return s;
    }
    return read == declared ? ZIPENGINE_OK : ZIPENGINE_E_CHECKSUM;
}

// The reader opens first, so an unreadable item leaves no temporary file. After that, the first
// error is the one returned, and each later step runs only if it still makes sense.
std::int32_t WriteItem(zip_t* za, const Item& item, const std::string& folder, const std::string& target) {
    ItemReader reader(za, item.index);
    if (!reader.IsOpen()) return ReadError(reader.Error());
    std::string temp;
    const int fd = CreateTemporary(folder, temp);
    if (fd < 0) return ZIPENGINE_E_WRITE;
    std::int32_t result = ReadDeclared(reader, item.size, [fd](const char* data, std::size_t size) {
        return WriteAll(fd, data, size) ? ZIPENGINE_OK : ZIPENGINE_E_WRITE;
    });
    // The bytes must reach the disk before the rename, or a crash could leave the final name on
    // incomplete data.
    if (result == ZIPENGINE_OK && ::fsync(fd) != 0) result = ZIPENGINE_E_WRITE;
    // Closed whatever happened before; a late write error may surface only here.
    if (::close(fd) != 0 && result == ZIPENGINE_OK) result = ZIPENGINE_E_WRITE;
    // Both names lie in the same folder, so the rename replaces an existing file in one step.
    if (result == ZIPENGINE_OK && ::rename(temp.c_str(), target.c_str()) != 0) result = ZIPENGINE_E_WRITE;
    if (result != ZIPENGINE_OK) ::unlink(temp.c_str());
    return result;
}

// Sets written only when a file was put in place. Folders and existing files that are kept also
// return ZIPENGINE_OK, but with written false.
std::int32_t UnpackItem(zip_t* za, const Item& item, const UnpackRequest& r, bool& written) {
    written = false;
    std::string folder = r.folder;
    // A file's last part is its own name, not a folder: parts a, b.txt make one folder.
    const std::size_t folders = item.folder ? item.parts.size() : item.parts.size() - 1;
    if (std::int32_t s = MakeFolders(folder, item.parts, folders); s != ZIPENGINE_OK) return s;
    if (item.folder) return ZIPENGINE_OK;
    const std::string target = folder + "/" + item.parts.back();
    struct stat st {};
    // A link standing at the target counts as existing, even a dangling one: it is kept without
    // overwrite, and otherwise the rename replaces the link, not what it points to.
    if (::lstat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return ZIPENGINE_E_WRITE;
        if (!r.overwrite) return ZIPENGINE_OK;
    }
    if (std::int32_t s = WriteItem(za, item, folder, target); s != ZIPENGINE_OK) return s;
    written = true;
    return ZIPENGINE_OK;
}

// The archive stays open in the caller's object for further reads. The index is checked while
// still signed, because a negative one would turn huge in the cast.
std::int32_t OpenItem(Archive& archive, const std::string& path, std::int32_t index, zip_stat_t& st) {
    if (!archive.Open(path, ZIP_RDONLY)) return ZIPENGINE_E_OPEN;
    if (index < 0 || index >= zip_get_num_entries(archive.get(), 0)) return ZIPENGINE_E_NOTHING;
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(index), 0, &st) != 0) return ZIPENGINE_E_OPEN;
    return ZIPENGINE_OK;
}

} // namespace

// Selection finishes before the destination is touched, so a refused item leaves nothing behind. A
// later failure or stop keeps the files already unpacked.
std::int32_t Unpack(const UnpackRequest& r) {
    Archive archive;
    if (!archive.Open(r.archive, ZIP_RDONLY)) return ZIPENGINE_E_OPEN;
    std::vector<Item> items;
    if (std::int32_t s = SelectItems(archive.get(), r.pattern, items); s != ZIPENGINE_OK) return s;
    std::error_code ec;
    std::filesystem::create_directories(r.folder, ec);
    // This test decides, not the error of create_directories.
    if (!std::filesystem::is_directory(r.folder, ec)) return ZIPENGINE_E_WRITE;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (!r.reporter.Progress(i + 1, items.size(), item.size)) return ZIPENGINE_E_STOPPED;
        bool written = false;
        if (std::int32_t s = UnpackItem(archive.get(), item, r, written); s != ZIPENGINE_OK) return s;
        if (written && !r.reporter.Report("Unpacked: " + item.name, item.size)) return ZIPENGINE_E_STOPPED;
    }
    return ZIPENGINE_OK;
}

// Here size is the buffer's capacity; an item of unknown size is refused like one too large. If
// reading fails midway, the buffer already holds the first part of the data.
std::int32_t UnpackToMemory(const std::string& path, std::int32_t index, unsigned char* buffer, std::uint32_t size,
                            Reporter reporter) {
    Archive archive;
    zip_stat_t st;
    if (std::int32_t s = OpenItem(archive, path, index, st); s != ZIPENGINE_OK) return s;
    if (IsEncrypted(st)) return ZIPENGINE_E_READ;
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > size) return ZIPENGINE_E_BUFFER;
    if (!reporter.Progress(1, 1, st.size)) return ZIPENGINE_E_STOPPED;
    ItemReader reader(archive.get(), static_cast<zip_uint64_t>(index));
    if (!reader.IsOpen()) return ReadError(reader.Error());
    // Through a chunk of our own: the buffer gets no byte past the declared size.
    unsigned char* into = buffer;
    return ReadDeclared(reader, st.size, [&into](const char* data, std::size_t n) {
        std::memcpy(into, data, n);
        into += n;
        return ZIPENGINE_OK;
    });
}

// The result is built in filled and copied at the end, so info stays unchanged on every failure.
std::int32_t ReadItemInfo(const std::string& path, std::int32_t index, ItemInfo& info) {
    Archive archive;
    zip_stat_t st;
    if (std::int32_t s = OpenItem(archive, path, index, st); s != ZIPENGINE_OK) return s;
    const std::string name = Utf8ToCodePage((st.valid & ZIP_STAT_NAME) ? st.name : "");
    // A name of exactly sizeof info.name bytes is refused too: one byte must remain for the
    // terminating zero, which the zeroed filled supplies.
    if (name.size() >= sizeof info.name) return ZIPENGINE_E_BUFFER;
    ItemInfo filled{};
    // Carries the caller's value over, since the final assignment overwrites the whole struct.
    filled.size = info.size;
    filled.index = index;
    filled.itemSize = static_cast<std::uint32_t>(Saturated32(st.size));
    filled.packedSize = static_cast<std::uint32_t>(Saturated32(st.comp_size));
    filled.crc = st.crc;
    filled.method = static_cast<std::uint16_t>(st.comp_method);
    const bool isFolder = !name.empty() && name.back() == '/';
    filled.flags = static_cast<std::uint16_t>((isFolder ? ZIPENGINE_ITEM_FOLDER : 0) |
                                              (IsEncrypted(st) ? ZIPENGINE_ITEM_ENCRYPTED : 0) |
                                              (IsLink(archive.get(), st.index) ? ZIPENGINE_ITEM_LINK : 0));
    filled.modified = st.mtime;
    std::memcpy(filled.name, name.data(), name.size());
    info = filled;
    return ZIPENGINE_OK;
}

} // namespace zipengine
