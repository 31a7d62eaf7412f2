#pragma once
// The wait state of the main window around long work.
namespace model {

// Disables the main window and shows the wait pointer. No window is error 91.
void BeginWait();
// Enables the main window and restores the pointer. No window is error 91.
void EndWait();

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
