#pragma once
#include <cstdint>
#include <string>

#include "ErrorOf.h"
#include "automation/oleauto.h"

namespace automation::test {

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
