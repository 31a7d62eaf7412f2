/*
 * Checks item names part by part before they become paths, and matches names against wildcard
 * patterns in a single loop without recursion.
 */
#include "ItemNames.h"

#include "runtime/Paths.h"

namespace zipengine {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsDriveLetter(std::string_view first) {
    return first.size() >= 2 && first[1] == ':' &&
           ((first[0] >= 'A' && first[0] <= 'Z') || (first[0] >= 'a' && first[0] <= 'z'));
}

} // namespace

std::vector<std::string> SafeItemPath(std::string_view name) {
    std::vector<std::string> parts;
    if (name.empty() || IsSeparator(name.front())) return {};
    std::size_t start = 0;
    while (start < name.size()) {
        std::size_t end = start;
        while (end < name.size() && !IsSeparator(name[end])) ++end;
        std::string_view part = name.substr(start, end - start);
        // Steps over the separator; after the last part this lies at or past the end and stops the
        // loop, so "a/" gives just "a".
        start = end + 1;
        // "./a" and "a//b" stay below the folder; they name "a" and "a/b".
        if (part.empty() || part == ".") continue;
        if (!rt::IsPathComponent(part)) return {};
        // Only the first part is tested for a drive, and "C:x" is refused here as well as "C:/x".
        if (parts.empty() && IsDriveLetter(part)) return {};
        parts.emplace_back(part);
    }
    return parts;
}

bool MatchesPattern(std::string_view text, std::string_view pattern) {
    // Iterative match with one backtrack point for the last "*".
    std::size_t t = 0, p = 0, starP = std::string_view::npos, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && (pattern[p] == '?' || Folded(pattern[p]) == Folded(text[t]))) {
            ++p;
            ++t;
        } else if (starP != std::string_view::npos) {
            // Lets the last "*" take one more byte and retries from there. With "*ab" on "abab"
            // the first "ab" uses up the pattern too early, and the star grows to two bytes before
            // the match succeeds.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

} // namespace zipengine
