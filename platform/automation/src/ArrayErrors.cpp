/*
 * Turns a failed HRESULT from the array functions into a runtime error; a code without its own
 * case raises the invalid-call error.
 */
#include "automation/SafeArray.h"

namespace automation::detail {

void RaiseFor(HRESULT hr) {
    switch (hr) {
        case DISP_E_BADINDEX:
            rt::Raise(rt::ErrSubscript);
        case E_OUTOFMEMORY:
            rt::Raise(rt::ErrOutOfMemory);
        case DISP_E_ARRAYISLOCKED:
            rt::Raise(10, u"This array is fixed or temporarily locked");
        default:
            rt::Raise(rt::ErrInvalidCall);
    }
}

} // namespace automation::detail
