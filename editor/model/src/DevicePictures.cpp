/*
 * Keeps a device folder's picture as Device.ico or Device.bmp. Copying settles the extension
 * first, stages and places the new file, and only then removes the one with the other extension,
 * so a failed copy leaves the old picture alone. Lookup and copy run inside a trap, while deletion
 * lets a failure reach the caller.
 */
#include "model/DevicePictures.h"

#include "FileOps.h"
#include "model/FileExists.h"
#include "model/Paths.h"
#include "runtime/RuntimeError.h"
#include "runtime/Trap.h"

namespace model {

namespace {

std::u16string PicturePath(std::u16string_view folder, std::u16string_view ext) {
    return JoinPath(folder, u"Device." + std::u16string(ext));
}

} // namespace

std::u16string GetDevPicPath(std::u16string_view folder) {
    std::u16string found;
    rt::Trap(u"GetDevPicPath", [&] {
        // Both are tried and the later hit wins: with Device.ico and Device.bmp both present, the
        // bmp is returned.
        for (const char16_t* ext : {u"ico", u"bmp"}) {
            std::u16string path = PicturePath(folder, ext);
            if (FileExists(path)) found = std::move(path);
        }
    });
    return found;
}

bool CopyDevPicPath(std::u16string_view folder, std::u16string_view source) {
    return rt::Trap(u"CopyDevPicPath", [&] {
        if (!FileExists(source)) rt::Raise(rt::ErrFileNotFound);
        const std::u16string kept = fileops::KeptImageExtension(source);
        // A source pic.png is kept as bmp, so Device.bmp is written and Device.ico goes.
        const std::u16string other = kept == u"ico" ? u"bmp" : u"ico";
        const auto target = fileops::ToPath(PicturePath(folder, kept));
        // The folder's own picture, chosen again, stays as it is.
        if (!fileops::SameFile(fileops::ToPath(source), target))
            fileops::StageImage(source, target.parent_path()).PlaceAt(target);
        fileops::RemoveIfExists(fileops::ToPath(PicturePath(folder, other)));
    });
}

void DeleteDevPic(std::u16string_view folder) {
    for (const char16_t* ext : {u"bmp", u"ico"}) fileops::RemoveIfExists(fileops::ToPath(PicturePath(folder, ext)));
}

} // namespace model
