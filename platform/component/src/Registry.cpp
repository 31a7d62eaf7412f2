/*
 * Keeps a per-user INI file in which each section is named after a class identifier and holds the
 * library path, factory symbol and class GUID needed to create that class. Find, Add and Remove
 * each parse the whole file into a list of Section values. The two edits change that list in
 * memory and write the whole file back. No parsed content is kept between calls, so a change made
 * by another process is seen by the next call.
 */
#include "component/Registry.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <pwd.h>
#include <unistd.h>

#include "runtime/AtomicFile.h"
#include "runtime/Text.h"

namespace component {
namespace fs = std::filesystem;
namespace {

constexpr std::int32_t kFileAccess = 75;

// Keys stay in file order in a vector, not a map, so a rewrite keeps the order of the sections and
// keys it read.
struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> keys;
};

// Strips "\r" as well as blanks because the file is read in binary mode, where a CRLF line still
// ends in "\r" after getline. For " a b " first is 1 and last is 3, so three characters, "a b",
// are kept.
std::string Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}

// Folds ASCII letters only ('A' is 65, plus 32 gives 97, 'a'), so the result does not depend on
// the locale; other bytes must match exactly.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

// The underscore counts as a letter here, so both name checks below also accept it as the first
// character.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsSymbolName(std::string_view s) {
    if (s.empty() || !IsLetter(s[0])) return false;
    for (char c : s)
        if (!IsLetter(c) && !IsDigit(c)) return false;
    return true;
}

// Letters, digits, "_" and ".", starting with a letter.
bool IsProgId(std::string_view s) {
    if (s.empty() || !IsLetter(s[0])) return false;
    for (char c : s)
        if (!IsLetter(c) && !IsDigit(c) && c != '.') return false;
    return true;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Reads errno, so it has to be called before anything else can overwrite the value left by the
// failed operation.
Error FileError(const fs::path& file, const char* what) {
    return MakeError(kFileAccess, rt::FromUtf8(std::string(what) + " " + file.string() + ": " + std::strerror(errno)));
}

Result<std::vector<Section>> ReadSections(const fs::path& file) {
    std::vector<Section> sections;
    std::error_code ec;
    // A registry that does not exist yet reads as an empty list, not an error, which lets the
    // first Add create it.
    if (!fs::exists(file, ec)) return sections;
    std::ifstream in(file, std::ios::binary);
    if (!in) return FileError(file, "cannot read");
    std::string line;
    while (std::getline(in, line)) {
        const std::string t = Trim(line);
        if (t.empty() || t[0] == ';' || t[0] == '#') continue;
        if (t.front() == '[' && t.back() == ']') {
            sections.push_back(Section{Trim(std::string_view(t).substr(1, t.size() - 2)), {}});
            continue;
        }
        const auto eq = t.find('=');
        // Lines without "=" and keys before the first section header are skipped, and a later
        // rewrite does not bring them back.
        if (eq == std::string::npos || sections.empty()) continue;
        // Splits at the first "=", so a value may contain more: "Library=/a=b.so" gives the key
        // "Library" and the value "/a=b.so".
        sections.back().keys.emplace_back(Trim(std::string_view(t).substr(0, eq)),
                                          Trim(std::string_view(t).substr(eq + 1)));
    }
    if (in.bad()) return FileError(file, "cannot read");
    return sections;
}

// Writes a temporary file beside the registry and renames it over the old one.
Status WriteSections(const fs::path& file, const std::vector<Section>& sections) {
    std::ostringstream text;
    text << "; Creatable classes of this user: identifier, library, factory, class identifier.\n";
    for (const Section& s : sections) {
        text << '\n' << '[' << s.name << "]\n";
        for (const auto& [k, v] : s.keys) text << k << '=' << v << '\n';
    }
    const std::string body = text.str();

    std::error_code ec;
    // The error code is not examined here: if the folder could not be made, the write below fails
    // and reports it.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (!rt::WriteFileAtomically(file.string(), body)) return FileError(file, "cannot write");
    return Done{};
}

// The first matching key wins, and a missing key looks the same as an empty value.
std::string ValueOf(const Section& s, std::string_view key) {
    for (const auto& [k, v] : s.keys)
        if (SameName(k, key)) return v;
    return {};
}

fs::path ConfigHome() {
    // A relative XDG_CONFIG_HOME is ignored, as the XDG convention asks; otherwise the location
    // would change with the working directory.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : "/tmp";
    }
    return fs::path(home) / ".config";
}

} // namespace

Registry Registry::Default() {
    if (const char* file = std::getenv("QUORBEL_COMPONENT_REGISTRY"); file && *file) return Registry(file);
    return Registry(ConfigHome() / "Quorbel" / "components.ini");
}

// An unknown identifier is a success holding nullopt; an error means the file is unreadable or the
// entry is damaged. The first section with a matching name decides.
Result<std::optional<ClassEntry>> Registry::Find(std::string_view progId) const {
    auto sections = ReadSections(file_);
    if (!sections) return sections.error();
    for (const Section& s : sections.value()) {
        if (!SameName(s.name, progId)) continue;
        ClassEntry e{s.name, ValueOf(s, "Library"), ValueOf(s, "Factory"), {}};
        const auto classId = Guid::Parse(ValueOf(s, "ClassId"));
        // The file can be edited by hand, so the fields are checked again here. A missing Library
        // gives an empty path, which is not absolute and so counts as damage.
        if (!e.library.is_absolute() || !IsSymbolName(e.factory) || !classId)
            return MakeError(ErrCantCreateObject,
                             rt::FromUtf8("the registry entry of " + s.name + " in " + file_.string() + " is damaged"));
        e.classId = *classId;
        return std::optional<ClassEntry>(std::move(e));
    }
    return std::optional<ClassEntry>();
}

Status Registry::Add(const ClassEntry& entry) const {
    // These checks keep the file parseable: a line break in the path would start a new line, and
    // an identifier holding "]" or a line break would spoil the section header.
    if (!IsProgId(entry.progId) || !entry.library.is_absolute() || HasLineBreak(entry.library.string()) ||
        !IsSymbolName(entry.factory))
        return MakeError(ErrInvalidCall, u"not a valid registry entry");
    auto sections = ReadSections(file_);
    if (!sections) return sections.error();
    auto& list = sections.value();
    Section fresh{
        entry.progId,
        {{"Library", entry.library.string()}, {"Factory", entry.factory}, {"ClassId", entry.classId.ToString()}}};
    bool replaced = false;
    for (Section& s : list) {
        if (SameName(s.name, entry.progId)) {
            // Copied, not moved, because the loop goes on and overwrites every section of that
            // name, duplicates included.
            s = fresh;
            replaced = true;
        }
    }
    if (!replaced) list.push_back(std::move(fresh));
    return WriteSections(file_, list);
}

Status Registry::Remove(std::string_view progId, const std::optional<fs::path>& onlyLibrary) const {
    auto sections = ReadSections(file_);
    if (!sections) return sections.error();
    auto& list = sections.value();
    const auto before = list.size();
    std::erase_if(list, [&](const Section& s) {
        if (!SameName(s.name, progId)) return false;
        if (!onlyLibrary) return true;
        std::error_code ec;
        const fs::path named = ValueOf(s, "Library");
        // The plain comparison comes first because equivalent needs existing files: a library
        // already deleted can still be unregistered by its exact path. With ec given, a failed
        // lookup yields false and the entry stays.
        return named == *onlyLibrary || fs::equivalent(named, *onlyLibrary, ec);
    });
    // Removing an entry that is not there succeeds and leaves the file untouched.
    if (list.size() == before) return Done{};
    return WriteSections(file_, list);
}

} // namespace component
