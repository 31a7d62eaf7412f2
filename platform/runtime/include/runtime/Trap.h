#pragma once
// The handler convention: a procedure of substance runs its body through
// Trap(). Unless the debug switch is on, a failure stores the context text,
// calls the reporter and returns normally, so the caller carries on with what
// the procedure had done so far. With the switch on, failures pass through.
#include <functional>
#include <string>
#include <string_view>

#include "runtime/RuntimeError.h"

namespace rt {

struct TrapHooks {
    // The debug switch (the main window's bInDebug); null reads as false.
    std::function<bool()> inDebug;
    // Stores the context text (may be empty) and reports the failure.
    std::function<void(std::u16string_view context, const RuntimeError& error)> report;
};

void SetTrapHooks(TrapHooks hooks);
const TrapHooks& GetTrapHooks();

// Turns any failure that escaped a body into the run-time error it stands for
// (bad_alloc: 7, out_of_range: 9, other std::exception: 5).
RuntimeError ToRuntimeError(const std::exception& e);

// Runs body; returns true when it finished without a trapped failure.
bool Trap(std::u16string_view context, const std::function<void()>& body);

// A report without running a body, for handlers that report on their own path.
void Report(std::u16string_view context, const RuntimeError& error);

} // namespace rt
