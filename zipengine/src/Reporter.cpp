/*
 * Hands progress texts to the status callback and turns any nonzero answer into false, the sign to
 * stop; without a callback every report succeeds.
 */
#include "Reporter.h"

#include "EngineText.h"

namespace zipengine {

bool Reporter::Report(std::string_view utf8Text, std::uint64_t value) const {
    if (!proc_) return true;
    const std::string text = Utf8ToCodePage(utf8Text);
    return proc_(text.c_str(), Saturated32(value), user_) == 0;
}

bool Reporter::Progress(std::size_t number, std::size_t count, std::uint64_t value) const {
    return Report("Item " + std::to_string(number) + " of " + std::to_string(count), value);
}

} // namespace zipengine
