/*
 * Runs a body of code and turns exceptions that escape it into reports, through one process-wide
 * set of hooks. Without a report hook the message goes to stderr.
 */
#include "runtime/Trap.h"

#include <cstdio>
#include <new>
#include <stdexcept>
#include <utility>

#include "runtime/Text.h"

namespace rt {

namespace {

// A function-local static is built on first use, so hooks can be set even during static
// initialization.
TrapHooks& Hooks() {
    static TrapHooks hooks;
    return hooks;
}

bool InDebug() {
    const TrapHooks& h = Hooks();
    return h.inDebug && h.inDebug();
}

} // namespace

void SetTrapHooks(TrapHooks hooks) { Hooks() = std::move(hooks); }

const TrapHooks& GetTrapHooks() { return Hooks(); }

RuntimeError ToRuntimeError(const std::exception& e) {
    // An error that is already a RuntimeError keeps its number and description.
    if (const auto* re = dynamic_cast<const RuntimeError*>(&e)) return *re;
    if (dynamic_cast<const std::bad_alloc*>(&e)) return RuntimeError(ErrOutOfMemory);
    if (dynamic_cast<const std::out_of_range*>(&e)) return RuntimeError(ErrSubscript);
    if (dynamic_cast<const std::overflow_error*>(&e)) return RuntimeError(ErrOverflow);
    return RuntimeError(ErrInvalidCall, FromUtf8(e.what()));
}

void Report(std::u16string_view context, const RuntimeError& error) {
    const TrapHooks& h = Hooks();
    if (h.report) {
        h.report(context, error);
        return;
    }
    std::fprintf(stderr, "Run-time error %s (%s)\n", error.what(), ToUtf8(context).c_str());
}

bool Trap(std::u16string_view context, const std::function<void()>& body) {
    // In debug mode nothing is caught here: exceptions reach Trap's caller unreported.
    if (InDebug()) {
        body();
        return true;
    }
    try {
        body();
        return true;
    } catch (const RuntimeError& e) {
        Report(context, e);
    } catch (const std::exception& e) {
        Report(context, ToRuntimeError(e));
    }
    // Reached only after a reported exception.
    return false;
}

} // namespace rt
