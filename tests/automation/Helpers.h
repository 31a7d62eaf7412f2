#pragma once
#include <cstdint>
#include <string>

#include "automation/oleauto.h"
#include "runtime/RuntimeError.h"

namespace automation::test {

// The run-time error number a call raised; 0 when it raised none.
template <class F>
int ErrorOf(F&& f) {
    try {
        f();
    } catch (const rt::RuntimeError& e) {
        return e.Number();
    }
    return 0;
}

inline std::u16string TextOf(BSTR b) {
    const OLECHAR_T* p = SysStringData(b);
    return p ? std::u16string(p, SysStringLen(b)) : std::u16string();
}

// The live references at construction; Same() when no more or fewer are live now.
struct LiveCounts {
    uint32_t strings = AutomationLiveStrings();
    uint32_t arrays = AutomationLiveArrays();
    bool Same() const { return AutomationLiveStrings() == strings && AutomationLiveArrays() == arrays; }
};

} // namespace automation::test
