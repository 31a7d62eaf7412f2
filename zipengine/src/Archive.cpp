/*
 * Opens and closes libzip archives and turns their failures into plain error codes.
 */
#include "Archive.h"

namespace zipengine {

bool Archive::Open(const std::string& utf8Path, int flags) {
    int error = 0;
    za_ = zip_open(utf8Path.c_str(), flags, &error);
    return za_ != nullptr;
}

int Archive::Close() {
    if (zip_close(za_) == 0) {
        za_ = nullptr;
        return 0;
    }
    // Read before zip_discard, which frees the error along with the archive.
    const int error = zip_error_code_zip(zip_get_error(za_));
    zip_discard(za_);
    za_ = nullptr;
    // A failed close must not return 0, which means success.
    return error == 0 ? ZIP_ER_WRITE : error;
}

int ItemReader::Error() const {
    return file_ ? zip_error_code_zip(zip_file_get_error(file_)) : zip_error_code_zip(zip_get_error(za_));
}

} // namespace zipengine
