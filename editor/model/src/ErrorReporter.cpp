/*
 * Turns a trapped runtime error into a log entry and a message box. The installed hook stores the
 * trap's context in gErrorContext, and ReportError reads it from there, writes the log first and
 * then shows the message. The log goes to the library folder, or to the user's data folder when
 * that write fails.
 */
#include "model/ErrorReporter.h"

#include <QStandardPaths>
#include <QString>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "model/Globals.h"
#include "model/MainFormPort.h"
#include "model/ModuleFolder.h"
#include "qtkit/Prompt.h"
#include "runtime/Convert.h"
#include "runtime/Text.h"
#include "runtime/Trap.h"

namespace model {

namespace fs = std::filesystem;

namespace {

constexpr char kLogName[] = "ErrorLog.txt";

// A function-local static is built on first use, so the override can be set at any point of
// startup.
std::u16string& LogFolderOverride() {
    static std::u16string dir;
    return dir;
}

fs::path LibraryFolder() {
    if (!LogFolderOverride().empty()) return fs::path(rt::ToUtf8(LogFolderOverride()));
    return fs::path(ModuleFolder());
}

fs::path UserDataFolder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) return {};
    return fs::path(base.toStdString()) / "Quorbel";
}

// Truncation means the log holds just the latest error. The state is tested after close, because
// buffered bytes may fail only when they are flushed.
bool WriteLog(const fs::path& folder, const std::string& bytes) {
    if (folder.empty()) return false;
    std::ofstream out(folder / kLogName, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

void WriteLogSomewhere(const std::string& bytes) {
    if (WriteLog(LibraryFolder(), bytes)) return;
    const fs::path data = UserDataFolder();
    if (data.empty()) return;
    std::error_code ec;
    fs::create_directories(data, ec);
    WriteLog(data, bytes);
}

bool CanWriteIn(const fs::path& folder) {
    if (folder.empty()) return false;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return false;
    // Opening for append neither truncates an existing log nor leaves a new one behind.
    const fs::path file = folder / kLogName;
    // Must be read before the probe, since opening for append creates a missing file.
    const bool existed = fs::exists(file, ec);
    std::ofstream probe(file, std::ios::binary | std::ios::app);
    const bool ok = static_cast<bool>(probe);
    probe.close();
    if (ok && !existed) fs::remove(file, ec);
    return ok;
}

QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

} // namespace

// Follows the same folder choice as WriteLogSomewhere, but by probing, so it can name a log that
// has not been written yet. Empty when neither folder can be named.
std::u16string ErrorLogPath() {
    fs::path folder = LibraryFolder();
    if (!CanWriteIn(folder)) folder = UserDataFolder();
    if (folder.empty()) return {};
    return rt::FromUtf8((folder / kLogName).string());
}

void SetErrorLogFolder(const std::u16string& dir) { LogFolderOverride() = dir; }

void ReportError(const rt::RuntimeError& error) {
    const std::u16string number = rt::CStr(static_cast<long long>(error.Number()));
    const std::u16string& description = error.Description();

    const std::u16string line =
        u"Error Number: " + number + u"Description: " + description + u"Extra: " + gErrorContext;
    WriteLogSomewhere(rt::ToCodePage(line) + "\n");

    // A type mismatch gets the short text for the user; its number and context are still in the
    // log.
    if (error.Number() == rt::ErrTypeMismatch) {
        qtkit::MsgBox(QStringLiteral("Illegal value in fields!"), qtkit::vbOKOnly);
    } else {
        const std::u16string text = u"Error Number: " + number + u" " + description + u"\r\n" + u"Extra Info :" +
                                    gErrorContext + u"\r\n" + u"Check ErrorLog.txt";
        qtkit::MsgBox(Q(text), qtkit::vbOKOnly, QStringLiteral("Quorbel Error"));
    }
    // Cleared last, as both the log line and the message use it.
    gErrorContext.clear();
}

void InstallErrorReporter() {
    rt::TrapHooks hooks;
    // The form is looked up at each call, so the hooks can be installed before it exists; until
    // then the answer is false.
    hooks.inDebug = [] { return gMainForm != nullptr && gMainForm->bInDebug(); };
    hooks.report = [](std::u16string_view context, const rt::RuntimeError& error) {
        gErrorContext = std::u16string(context);
        ReportError(error);
    };
    rt::SetTrapHooks(std::move(hooks));
}

} // namespace model
