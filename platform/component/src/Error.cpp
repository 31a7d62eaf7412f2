/*
 * Supplies the error texts and turns an Error back into a raised runtime error when a failed
 * Result is read.
 */
#include "component/Error.h"

#include "runtime/RuntimeError.h"

namespace component {

std::u16string DescriptionOf(std::int32_t number) {
    switch (number) {
        case ErrCantCreateObject:
            return u"Cannot create object";
        case ErrAutomation:
            return u"Automation error";
        case ErrUnknownMember:
            return u"Object doesn't support this property or method";
        case ErrNotOptional:
            return u"Argument not optional";
        case ErrWrongArgumentCount:
            return u"Wrong number of arguments or invalid property assignment";
        // Numbers not worded here take the runtime's standard text.
        default:
            return rt::StandardDescription(number);
    }
}

Error MakeError(std::int32_t number, std::u16string detail) {
    std::u16string text = DescriptionOf(number);
    // With a detail, number 429 reads "Cannot create object: " followed by that detail.
    if (!detail.empty()) text += u": " + detail;
    return Error{number, std::move(text)};
}

void RaiseError(const Error& e) { rt::Raise(e.number, e.description); }

} // namespace component
