#pragma once
// The library listings that fill gFileNames, and the folder browser.
// No handler of their own: failures go to the caller's handler.
#include <cstdint>
#include <string>
#include <string_view>

namespace model {

// Lists the entries (files and folders) of gDirPath whose extension is the
// work family's device-file extension, in any letter case. Each name keeps its
// extension and gets one trailing NUL; the names are in stable ascending order
// of their upper-case forms. Returns the count; 0 leaves gFileNames as it was.
// A missing folder shows "<gDirPath> - Path Not Exist !!" and returns 0; one
// that cannot be read shows "The folder <gDirPath> cannot be read." and
// returns 0.
std::int16_t ListDeviceFolders();

// Orvalis work family only (Talvek: 0, nothing touched): lists the
// sub-folders of gShowDevicePath the same way, each with its file
// "<name>.kfx" beside it (a folder without one is no device).
std::int16_t ListShowDeviceFolders();

// The folder browser; the chosen folder, or empty when cancelled. owner is
// accepted for the callers' sake: the prompt layer places the dialog.
std::u16string BrowseFolder(std::int32_t owner, std::u16string_view title);

} // namespace model
