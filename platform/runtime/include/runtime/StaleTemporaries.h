#pragma once
// What killed writes leave behind: the temporaries of a replacing write
// (".<name>.tmp-<process>-<counter>", a file, or the folder of a new Talvek
// entry), a Talvek entry moved aside to be deleted (".<name>.deleting-<process>")
// and the editor's staged picture copies (".quorbel-<process>-<counter>.tmp").
// One rule for the device library and the editor's device folders.
#include <string>
#include <string_view>

namespace rt {

// True for a temporary of one of those shapes whose process is no longer
// running, or is this one: it makes one temporary at a time in a folder and
// sweeps a folder before its first one there.
bool IsStaleTemporary(std::string_view name);
// Removes the stale temporaries of a folder (a folder with all it holds);
// what cannot be removed stays.
void RemoveStaleTemporaries(const std::string& folder);

} // namespace rt
