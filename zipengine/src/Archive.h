#pragma once
// libzip handles that clean up after themselves: an archive left open is
// discarded, so nothing reaches the disk unless Close succeeds.
#include <cstdint>
#include <string>

#include <zip.h>

namespace zipengine {

class Archive {
public:
    Archive() = default;
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
    ~Archive() {
        if (za_) zip_discard(za_);
    }

    // zip_open's flags; false when the archive cannot be opened.
    bool Open(const std::string& utf8Path, int flags);
    zip_t* get() const { return za_; }
    // Writes the archive (libzip replaces the file whole); the libzip error
    // code of a failure, 0 on success. The handle is gone either way.
    int Close();

private:
    zip_t* za_ = nullptr;
};

class ItemReader {
public:
    ItemReader(const ItemReader&) = delete;
    ItemReader& operator=(const ItemReader&) = delete;
    ItemReader(zip_t* za, zip_uint64_t index) : file_(zip_fopen_index(za, index, 0)), za_(za) {}
    ~ItemReader() {
        if (file_) zip_fclose(file_);
    }
    bool IsOpen() const { return file_ != nullptr; }
    // Bytes read, 0 at the end, -1 on failure (a checksum error included).
    zip_int64_t Read(void* into, zip_uint64_t size) { return zip_fread(file_, into, size); }
    // The libzip error code of the last failure.
    int Error() const;

private:
    zip_file_t* file_;
    zip_t* za_;
};

} // namespace zipengine
