#pragma once
// Replacing a file whole: the bytes go to a new file beside it, reach the disk,
// and are renamed over the old one, so a failed or interrupted write leaves the
// old file as it was.
#include <string>
#include <string_view>

namespace rt {

// path is UTF-8. False when anything failed; the temporary file is removed then.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

} // namespace rt
