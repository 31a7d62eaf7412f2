#pragma once
// The common error reporter: rewrites the one-line error log and shows the
// failure in a message box, then empties gErrorContext.
#include <string>

#include "runtime/RuntimeError.h"

namespace model {

// Logs error with gErrorContext to "ErrorLog.txt" and shows it: "Illegal value
// in fields!" for a type mismatch (13), otherwise the number, the text and the
// context under the title "Quorbel Error". A log that cannot be written is
// skipped; the message is shown all the same.
void ReportError(const rt::RuntimeError& error);

// Arms the handler convention (runtime/Trap.h): the debug switch is the main
// window's bInDebug (off when there is no window); a trapped failure stores
// its context in gErrorContext and goes to ReportError. The main window calls
// it once when it is created.
void InstallErrorReporter();

// Where the log goes: "ErrorLog.txt" in the folder the editor library was
// loaded from; when that folder cannot be written, in the user's data folder
// of "Quorbel" ($XDG_DATA_HOME/Quorbel, by default ~/.local/share/Quorbel).
std::u16string ErrorLogPath();

// Puts the log in dir instead of the library's folder (tests); an empty dir
// restores the library's folder. The user's data folder stays the fallback.
void SetErrorLogFolder(const std::u16string& dir);

} // namespace model
