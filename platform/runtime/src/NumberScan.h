#pragma once
// The number syntax shared by the strict conversions (CDbl and friends) and
// by the lenient Val().
#include <cstddef>
#include <string_view>

namespace rt::detail {

enum class ScanStatus { Ok, NotNumber, Overflow };

struct ScanResult {
    ScanStatus status = ScanStatus::NotNumber;
    double value = 0.0;
    std::size_t length = 0; // characters taken from the start of the text
};

// Scans the number at the very start of s: an optionally signed decimal with
// fraction and exponent ("E" or "D"), or "&H"/"&O" followed by digits. A radix
// number reads as the language's literal: up to 16 bits it is a signed 16-bit
// value, up to 32 bits a signed 32-bit one; with allowLongSuffix a trailing
// "&" makes it 32-bit at once. Blanks are not skipped here.
ScanResult ScanNumber(std::u16string_view s, bool allowLongSuffix);

// The white space that may surround a number given as text.
bool IsNumberSpace(char16_t c);

} // namespace rt::detail
