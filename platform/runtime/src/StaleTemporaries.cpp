#include "runtime/StaleTemporaries.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <limits>
#include <system_error>

namespace rt {

namespace {

bool IsNumber(std::string_view d) {
    return !d.empty() && d.size() <= 10 && d.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process named by a temporary's name, 0 when the name has none of the shapes.
long ProcessOf(std::string_view name) {
    if (name.size() < 2 || name[0] != '.') return 0;
    std::string_view pid;
    if (const std::size_t at = name.rfind(".tmp-"); at != std::string_view::npos && at > 0) {
        const std::string_view rest = name.substr(at + 5);
        const std::size_t dash = rest.find('-');
        if (dash == std::string_view::npos || !IsNumber(rest.substr(dash + 1))) return 0;
        pid = rest.substr(0, dash);
    } else if (const std::size_t del = name.rfind(".deleting-"); del != std::string_view::npos && del > 0) {
        pid = name.substr(del + 10);
    } else if (name.starts_with(".quorbel-") && name.ends_with(".tmp")) {
        const std::string_view rest = name.substr(9, name.size() - 9 - 4);
        const std::size_t dash = rest.find('-');
        if (dash == std::string_view::npos || !IsNumber(rest.substr(dash + 1))) return 0;
        pid = rest.substr(0, dash);
    }
    if (!IsNumber(pid)) return 0;
    return std::stol(std::string(pid));
}

} // namespace

bool IsStaleTemporary(std::string_view name) {
    const long pid = ProcessOf(name);
    // A number past any process id would name a process group to kill().
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    if (pid == static_cast<long>(::getpid())) return true;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

void RemoveStaleTemporaries(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Stepped with an error code: a folder that fails to list ends the sweep, it throws nothing.
    for (fs::directory_iterator it(fs::path(folder), ec), end; !ec && it != end; it.increment(ec)) {
        if (!IsStaleTemporary(it->path().filename().string())) continue;
        // A link is removed itself, never what it points to.
        std::error_code removeError;
        fs::remove_all(it->path(), removeError);
    }
}

} // namespace rt
