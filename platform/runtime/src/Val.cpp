#include "NumberScan.h"
#include "runtime/Convert.h"

namespace rt {

// Blanks, tabs and line feeds are dropped wherever they stand ("1 2" is 12);
// the number ends at the first character that cannot continue it.
double Val(std::u16string_view text) {
    std::u16string packed;
    packed.reserve(text.size());
    for (const char16_t c : text)
        if (c != u' ' && c != u'\t' && c != u'\n') packed += c;

    const detail::ScanResult r = detail::ScanNumber(packed, true);
    // A number too large for a double has no value to give; Val never raises.
    return r.status == detail::ScanStatus::Ok ? r.value : 0.0;
}

} // namespace rt
