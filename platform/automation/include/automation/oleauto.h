/* 32-bit text and array references shared by the editor and Stelvar.
 *
 * A BSTR or a SAFEARRAY reference is a 32-bit handle into one process-wide
 * table; 0 is the empty text or the absent array. Texts are immutable,
 * reference-counted UTF-16 strings: "changing" a text always replaces the
 * reference in its slot. Arrays are self-describing (bounds, element size,
 * data) with bodies shared between copies until one side is written.
 * A damaged reference (unknown or freed) is reported, never followed. */
#ifndef AUTOMATION_OLEAUTO_H
#define AUTOMATION_OLEAUTO_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define AUTOMATION_API __attribute__((visibility("default")))

typedef uint32_t BSTR;
typedef uint32_t SAFEARRAY;
typedef int32_t HRESULT;
#ifdef __cplusplus
typedef char16_t OLECHAR_T; /* UTF-16 code unit */
#else
typedef uint16_t OLECHAR_T;
#endif

#define S_OK ((HRESULT)0)
#define E_INVALIDARG ((HRESULT)0x80070057)
#define E_OUTOFMEMORY ((HRESULT)0x8007000E)
#define E_UNEXPECTED ((HRESULT)0x8000FFFF)
#define DISP_E_BADINDEX ((HRESULT)0x8002000B)
#define DISP_E_ARRAYISLOCKED ((HRESULT)0x8002000D)

/* Element kinds for SafeArrayCreateVector. */
#define VT_I2 2
#define VT_I4 3
#define VT_BSTR 8
#define VT_UI1 17

typedef struct SAFEARRAYBOUND {
    uint32_t cElements;
    int32_t lLbound;
} SAFEARRAYBOUND;

/* How the elements of an array copy and release themselves. Elements whose
 * bytes are all zero must be a valid empty value (every reference is 0). */
typedef struct SafeArrayElementOps {
    void (*copy)(void* dst, const void* src, uint32_t count); /* dst is zeroed memory */
    void (*destroy)(void* elems, uint32_t count);
} SafeArrayElementOps;

/* Texts. */
AUTOMATION_API BSTR SysAllocString(const OLECHAR_T* sz);
AUTOMATION_API BSTR SysAllocStringLen(const OLECHAR_T* s, uint32_t len);
/* Replaces *pbstr by a new text of len units (s null: len NUL units) and
 * releases the old one. Returns 1, or 0 on failure (then *pbstr is unchanged). */
AUTOMATION_API int SysReAllocStringLen(BSTR* pbstr, const OLECHAR_T* s, uint32_t len);
AUTOMATION_API void SysFreeString(BSTR bstr);
AUTOMATION_API uint32_t SysStringLen(BSTR bstr);
/* Read-only, NUL-terminated characters of a text; null for 0 or a damaged
 * reference. */
AUTOMATION_API const OLECHAR_T* SysStringData(BSTR bstr);
/* Another reference to the same text (shares the characters). */
AUTOMATION_API BSTR SysCopyString(BSTR bstr);
/* 1 when bstr is 0 or a live text reference. */
AUTOMATION_API int SysStringIsValid(BSTR bstr);
/* Characters and length in one call: null (and *plen 0) for 0 or a damaged
 * reference. */
AUTOMATION_API const OLECHAR_T* SysStringDataLen(BSTR bstr, uint32_t* plen);

/* Arrays. */
AUTOMATION_API SAFEARRAY SafeArrayCreateVector(uint16_t vt, int32_t lLbound, uint32_t cElements);
/* An array of records of elemSize bytes that copy and free themselves by ops
 * (ops may be null for plain bytes). */
AUTOMATION_API SAFEARRAY SafeArrayCreateVectorEx(uint32_t elemSize, const SafeArrayElementOps* ops, int32_t lLbound,
                                                 uint32_t cElements);
AUTOMATION_API HRESULT SafeArrayRedim(SAFEARRAY psa, const SAFEARRAYBOUND* psaboundNew);
AUTOMATION_API HRESULT SafeArrayDestroy(SAFEARRAY psa);
AUTOMATION_API uint32_t SafeArrayGetDim(SAFEARRAY psa);
AUTOMATION_API HRESULT SafeArrayGetLBound(SAFEARRAY psa, uint32_t nDim, int32_t* plLbound);
AUTOMATION_API HRESULT SafeArrayGetUBound(SAFEARRAY psa, uint32_t nDim, int32_t* plUbound);
AUTOMATION_API uint32_t SafeArrayGetElemsize(SAFEARRAY psa);
/* Writable data: an array whose body is shared is given its own copy first. */
AUTOMATION_API HRESULT SafeArrayAccessData(SAFEARRAY psa, void** ppvData);
AUTOMATION_API HRESULT SafeArrayUnaccessData(SAFEARRAY psa);
/* Read-only data; never copies. */
AUTOMATION_API HRESULT SafeArrayAccessDataConst(SAFEARRAY psa, const void** ppvData);
/* A new reference with the same contents; the body is shared until written. */
AUTOMATION_API HRESULT SafeArrayCopy(SAFEARRAY psa, SAFEARRAY* ppsaOut);
/* 1 when psa is 0 or a live array reference. */
AUTOMATION_API int SafeArrayIsValid(SAFEARRAY psa);

/* Bounds, element size and data of an array in one call. With writable
 * nonzero a shared body is given its own copy first (as SafeArrayAccessData
 * does) but the array is not locked: the data stays valid until the array is
 * resized, copied from or destroyed. */
typedef struct SAFEARRAYVIEW {
    void* pvData;
    int32_t lLbound;
    uint32_t cElements;
    uint32_t cbElements;
} SAFEARRAYVIEW;
AUTOMATION_API HRESULT SafeArrayGetView(SAFEARRAY psa, int writable, SAFEARRAYVIEW* pView);
/* How the elements of an array copy and free themselves (null for plain bytes
 * or a damaged reference), so C code can create arrays of the same records. */
AUTOMATION_API const SafeArrayElementOps* SafeArrayGetElementOps(SAFEARRAY psa);

/* Live texts and arrays in the table (for leak checks in tests). */
AUTOMATION_API uint32_t AutomationLiveStrings(void);
AUTOMATION_API uint32_t AutomationLiveArrays(void);

#ifdef __cplusplus
}
#endif

#endif
