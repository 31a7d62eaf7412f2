#pragma once
// The wait state of the main window around long work. Waits nest: the first
// BeginWait disables the window and shows the wait pointer, and only the
// EndWait of the outermost wait enables it and restores the pointer.
namespace model {

// No window is error 91.
void BeginWait();
// No window is error 91. Without a wait begun, it enables the window all the same.
void EndWait();
// Waits begun and not yet ended, for the current main window.
int WaitDepth();
// Forgets the open waits without touching the window (it is going away).
void AbandonWait();

// Begins the wait on construction and ends it on every way out of the scope,
// so a failure never leaves the main window disabled.
class WaitScope {
public:
    WaitScope() { BeginWait(); }
    ~WaitScope();
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;
};

} // namespace model
