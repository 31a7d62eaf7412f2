/* The C interface must compile as C: Stelvar's side may be written in it. */
#include "automation/oleauto.h"

uint32_t AutomationFromC(void) {
    BSTR b = SysAllocStringLen(0, 2);
    SAFEARRAY a = SafeArrayCreateVector(VT_BSTR, 0, 1);
    void* data = 0;
    uint32_t n = SysStringLen(b);
    if (SafeArrayAccessData(a, &data) == S_OK) {
        ((BSTR*)data)[0] = b; /* the array owns it now */
        SafeArrayUnaccessData(a);
    }
    SafeArrayDestroy(a);
    return n;
}
