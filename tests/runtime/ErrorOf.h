#pragma once
#include "runtime/RuntimeError.h"

// The run-time error number that f raises, 0 when it raises none.
template <class F>
int ErrorOf(F&& f) {
    try {
        f();
    } catch (const rt::RuntimeError& e) {
        return e.Number();
    }
    return 0;
}
