#include "model/Wait.h"

#include "model/MainFormPort.h"

namespace model {

namespace {

// The depth belongs to one window: a new window starts without waits.
int depth = 0;
const MainFormPort* depthOwner = nullptr;

int& DepthOf(const MainFormPort& form) {
    if (depthOwner != &form) {
        depthOwner = &form;
        depth = 0;
    }
    return depth;
}

} // namespace

void BeginWait() {
    MainFormPort& form = RequireMainForm();
    int& d = DepthOf(form);
    if (d == 0) form.BeginWait();
    ++d;
}

void EndWait() {
    MainFormPort& form = RequireMainForm();
    int& d = DepthOf(form);
    if (d > 1) {
        --d;
        return;
    }
    d = 0;
    form.EndWait();
}

int WaitDepth() { return gMainForm ? DepthOf(*gMainForm) : 0; }

void AbandonWait() {
    depth = 0;
    depthOwner = nullptr;
}

WaitScope::~WaitScope() {
    // A destructor must not throw; the window may already be gone.
    try {
        EndWait();
    } catch (...) {}
}

} // namespace model
