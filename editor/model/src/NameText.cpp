/*
 * Checks and trims names by the code-page value of each UTF-16 unit. CodePageValue serves both the
 * keyboard-text search and IsChar, and TrimToLetters builds on IsChar and TrimAtNull.
 */
#include "model/NameText.h"

#include <QString>

#include "qtkit/Prompt.h"
#include "runtime/Convert.h"
#include "runtime/RuntimeError.h"
#include "runtime/Text.h"
#include "runtime/Trap.h"

namespace model {

namespace {

// The code-page value of one UTF-16 unit; a character the code page cannot
// hold reads as "?".
int CodePageValue(char16_t c) {
    const std::string bytes = rt::ToCodePage(std::u16string_view(&c, 1));
    if (bytes.empty()) rt::Raise(rt::ErrInvalidCall);
    return static_cast<unsigned char>(bytes[0]);
}

} // namespace

// Gives the 1-based position of the first unit outside 32 to 126, tab excepted, or 0 if there is
// none: "ab" followed by a line feed gives 3. A unit that raises is reported in a box and the scan
// goes on.
std::int16_t FindNonKeyboardText(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        try {
            const int code = CodePageValue(text[i]);
            if ((code < 32 && code != 9) || code > 126) return rt::ToI16(static_cast<long long>(i) + 1);
        } catch (const rt::RuntimeError& e) {
            const std::u16string msg = u"Error: " + rt::CStr(e.Number()) + u"\r\n" + e.Description();
            qtkit::MsgBox(QString::fromStdU16String(msg), qtkit::vbInformation,
                          QStringLiteral("Error in FindNonKeyboardText"));
        }
    }
    return 0;
}

std::u16string CutAtNonKeyboardText(std::u16string_view text) {
    const std::int16_t p = FindNonKeyboardText(text);
    if (p == 0) return std::u16string(text);
    return std::u16string(text.substr(0, static_cast<std::size_t>(p) - 1));
}

std::u16string TrimAtNull(std::u16string_view text) {
    // The search starts at the second unit, so a null in first place is kept.
    const std::size_t p = text.size() > 1 ? text.find(u'\0', 1) : std::u16string_view::npos;
    if (p == std::u16string_view::npos) return std::u16string(text);
    return std::u16string(text.substr(0, p));
}

std::u16string_view NameForEditing(std::u16string_view stored) {
    return stored == u" " ? std::u16string_view() : stored;
}

bool IsChar(std::u16string_view text) {
    bool result = false;
    rt::Trap(u"IsChar", [&] {
        if (text.empty()) rt::Raise(rt::ErrInvalidCall);
        if (text.size() != 1) return;
        const int c = CodePageValue(text[0]);
        result = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ';
    });
    return result;
}

// Drops non-letters from both ends: "12ab3" gives i = 2 and j = 3, hence "ab". A backslash stops
// the scan from the end, so "ab\" stays whole.
std::u16string TrimToLetters(std::u16string_view text) {
    if (text.empty()) return {};
    const std::size_t len = text.size();
    // Indexes are 0-based here; the scans never pass the last (first) character.
    auto skippable = [&](std::size_t i) { return text[i] == u' ' || !IsChar(text.substr(i, 1)); };
    std::size_t i = 0;
    while (i + 1 < len && skippable(i)) ++i;
    std::size_t j = len - 1;
    while (j > 0 && text[j] != u'\\' && skippable(j)) --j;
    // With two or more units and no letter or backslash the scans cross: "123" ends with i = 2 and
    // j = 0. A single unit has i = j = 0 and is kept whatever it is.
    if (i > j) return {};
    return TrimAtNull(text.substr(i, j - i + 1));
}

} // namespace model
