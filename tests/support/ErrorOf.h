#pragma once
#include <string>

#include "runtime/RuntimeError.h"

// The run-time error number that f raises, 0 when it raises none; its
// description goes to *description when one is asked for.
template <class F>
int ErrorOf(F&& f, std::u16string* description = nullptr) {
    try {
        f();
    } catch (const rt::RuntimeError& e) {
        if (description) *description = e.Description();
        return e.Number();
    }
    return 0;
}
