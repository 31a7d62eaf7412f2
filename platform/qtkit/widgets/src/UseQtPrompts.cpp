// Registers the prompter people see as the process's default.
#include "qtkit/QtPrompter.h"

namespace qtkit {

void UseQtPrompts() {
    static QtPrompter people;
    SetDefaultPrompter(&people);
}

} // namespace qtkit
