#pragma once
// The folder the editor's code was loaded from: the editor library, or a
// program that links the model. The error log, the device library and the
// help file are found there.
#include <string>

namespace model {

// An absolute UTF-8 path without a trailing "/"; empty when the loader cannot
// say. Taken once while the code is loaded, because the loader may name the
// file relative to the start folder and the editor changes the current folder.
const std::string& ModuleFolder();

} // namespace model
