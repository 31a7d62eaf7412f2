#pragma once
// The per-user registry of creatable classes: a programmatic identifier
// ("Quorbel.CAxQuorbel") maps to its library, the library's factory and the
// class identifier. One INI file, one section per identifier.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "component/Error.h"
#include "component/Guid.h"

namespace component {

struct ClassEntry {
    std::string progId;
    std::filesystem::path library; // absolute
    std::string factory;           // exported symbol of the factory
    Guid classId;
};

class Registry {
public:
    explicit Registry(std::filesystem::path file) : file_(std::move(file)) {}

    // $QUORBEL_COMPONENT_REGISTRY when set, else components.ini in the
    // user's configuration folder (Quorbel).
    static Registry Default();

    const std::filesystem::path& File() const { return file_; }

    // nullopt when the identifier is not registered. A damaged entry (no
    // absolute library path, a factory that is not a symbol name, a bad
    // class identifier) is an error.
    Result<std::optional<ClassEntry>> Find(std::string_view progId) const;

    // Adds or replaces the entry; the file is replaced whole or not at all.
    Status Add(const ClassEntry& entry) const;
    // Removes the entry of progId; when onlyLibrary is given, only if the
    // entry names that library. Removing an absent entry succeeds.
    Status Remove(std::string_view progId, const std::optional<std::filesystem::path>& onlyLibrary = {}) const;

private:
    std::filesystem::path file_;
};

} // namespace component
