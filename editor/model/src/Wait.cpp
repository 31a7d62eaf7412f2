#include "model/Wait.h"

#include "model/MainFormPort.h"

namespace model {

void BeginWait() { RequireMainForm().BeginWait(); }

void EndWait() { RequireMainForm().EndWait(); }

WaitScope::~WaitScope() {
    // A destructor must not throw; the window may already be gone.
    try {
        EndWait();
    } catch (...) {}
}

} // namespace model
