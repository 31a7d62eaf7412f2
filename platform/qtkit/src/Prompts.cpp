// The process-wide prompter: Qt's unless a test installed another.
#include <atomic>

#include "qtkit/Prompt.h"
#include "qtkit/QtPrompter.h"

namespace qtkit {
namespace {
std::atomic<Prompter*> installed{nullptr};
}

Prompter& Prompts() {
    if (Prompter* p = installed.load())
        return *p;
    static QtPrompter people;
    return people;
}

void SetPrompter(Prompter* p) { installed.store(p); }

} // namespace qtkit
