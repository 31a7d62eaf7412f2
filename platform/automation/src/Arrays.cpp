// Arrays: a reference names a body {bounds, element size, element ops, data}
// that copies share until one of them is written (copy on write). A locked
// body is never shared: whoever locked it may be writing through its data.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "HandleTable.h"
#include "automation/oleauto.h"

namespace automation::detail {
namespace {

// refs counts the table entries that name this body, locks the open SafeArrayAccessData calls. A
// body with locks above 0 has refs 1, because locking unshares it first and SafeArrayCopy clones a
// locked body. Between calls, data is null exactly when count is 0. ops is kept as a pointer, so
// the ops record must outlive every array made with it.
struct ArrayBody {
    uint32_t refs;
    uint32_t locks;
    int32_t lbound;
    uint32_t count;
    uint32_t elemSize;
    const SafeArrayElementOps* ops;
    unsigned char* data;
};

// The upper bound must be representable too (count 0: lbound - 1).
bool BoundsFit(int32_t lbound, uint32_t count) {
    // Summed in 64 bits so the check itself cannot overflow: lbound 2 with count 2147483647 gives
    // 2147483648 and is refused, while lbound 1 just fits. An empty array at INT32_MIN is refused
    // too, as its upper bound would lie one below the range.
    int64_t ub = int64_t{lbound} + count - 1;
    return ub <= INT32_MAX && ub >= INT32_MIN;
}

bool SizeFits(uint32_t elemSize, uint32_t count) {
    // The product of two 32-bit values fits in 64 bits, so it cannot wrap; the limit then keeps
    // Bytes within size_t.
    return uint64_t{elemSize} * count <= static_cast<uint64_t>(PTRDIFF_MAX) / 2;
}

std::size_t Bytes(uint32_t elemSize, uint32_t count) { return std::size_t{elemSize} * count; }

// Zeroed elements: every element starts as its empty value.
ArrayBody* NewBody(uint32_t elemSize, const SafeArrayElementOps* ops, int32_t lbound, uint32_t count) {
    auto* b = new (std::nothrow) ArrayBody{1, 0, lbound, count, elemSize, ops, nullptr};
    if (!b) return nullptr;
    // An empty array keeps data null; when SafeArrayRedim grows it later, realloc of null acts as
    // malloc.
    if (count) {
        b->data = static_cast<unsigned char*>(std::calloc(count, elemSize));
        if (!b->data) {
            delete b;
            return nullptr;
        }
    }
    return b;
}

// Does not run ops->destroy, so it suits only a body whose elements own nothing or have already
// been destroyed.
void FreeBody(ArrayBody* b) {
    std::free(b->data);
    delete b;
}

void DestroyBody(ArrayBody* b) {
    if (b->ops && b->count) b->ops->destroy(b->data, b->count);
    FreeBody(b);
}

// Needs the table lock, since refs is a plain counter.
void Release(ArrayBody* b) {
    if (--b->refs == 0) DestroyBody(b);
}

// A body of its own holding copies of the first min(count, newCount)
// elements of src; the rest zeroed.
HRESULT CloneBody(const ArrayBody& src, uint32_t newCount, ArrayBody** out) {
    *out = nullptr;
    // The clone starts with refs 1 and no locks, whatever the source has.
    ArrayBody* b = NewBody(src.elemSize, src.ops, src.lbound, newCount);
    if (!b) return E_OUTOFMEMORY;
    uint32_t n = std::min(src.count, newCount);
    if (n) {
        if (src.ops) {
            // Element copies may fail (memory, a damaged reference inside);
            // a failed copy has released what it made.
            try {
                src.ops->copy(b->data, src.data, n);
            } catch (const std::bad_alloc&) {
                FreeBody(b);
                return E_OUTOFMEMORY;
            } catch (...) {
                FreeBody(b);
                return E_INVALIDARG;
            }
        } else {
            std::memcpy(b->data, src.data, Bytes(src.elemSize, n));
        }
    }
    *out = b;
    return S_OK;
}

// Gives the reference in slot a body of its own before it is written.
HRESULT Unshare(void** slot) {
    auto* b = static_cast<ArrayBody*>(*slot);
    // A locked body stops here, so nested SafeArrayAccessData calls get the same data pointer.
    if (b->refs == 1) return S_OK;
    ArrayBody* own = nullptr;
    // The clone is made before the slot or the old body is touched, so a failure leaves the array
    // as it was. With refs at 2, the new body starts at 1 and the old one drops to 1.
    HRESULT hr = CloneBody(*b, b->count, &own);
    if (hr != S_OK) return hr;
    *slot = own;
    Release(b);
    return S_OK;
}

void** FindSlot(HandleTable& t, SAFEARRAY ref) { return ref ? t.Find(ref, Kind::Array) : nullptr; }

ArrayBody* FindBody(HandleTable& t, SAFEARRAY ref) {
    void** slot = FindSlot(t, ref);
    return slot ? static_cast<ArrayBody*>(*slot) : nullptr;
}

void CopyTexts(void* dst, const void* src, uint32_t count) {
    auto* d = static_cast<BSTR*>(dst);
    auto* s = static_cast<const BSTR*>(src);
    // Adds a text reference per element: the characters stay shared, and an empty element stays 0.
    for (uint32_t i = 0; i < count; ++i) d[i] = SysCopyString(s[i]);
}

void FreeTexts(void* elems, uint32_t count) {
    auto* e = static_cast<BSTR*>(elems);
    for (uint32_t i = 0; i < count; ++i) SysFreeString(e[i]);
}

const SafeArrayElementOps kTextOps{&CopyTexts, &FreeTexts};

// The lower or the upper bound of the one dimension.
HRESULT GetBound(SAFEARRAY psa, uint32_t nDim, int32_t* out, bool upper) {
    if (!out) return E_INVALIDARG;
    HandleTable& t = HandleTable::Instance();
    TableLock lock(t.Mutex());
    ArrayBody* b = FindBody(t, psa);
    if (!b) return E_INVALIDARG;
    // The reference is checked first, so a damaged one gives E_INVALIDARG even with a wrong nDim.
    // An empty array with lower bound 1 reports upper bound 0.
    if (nDim != 1) return DISP_E_BADINDEX;
    *out = upper ? static_cast<int32_t>(int64_t{b->lbound} + b->count - 1) : b->lbound;
    return S_OK;
}

} // namespace
} // namespace automation::detail

using namespace automation::detail;

extern "C" {

SAFEARRAY SafeArrayCreateVector(uint16_t vt, int32_t lLbound, uint32_t cElements) {
    switch (vt) {
        case VT_UI1:
            return SafeArrayCreateVectorEx(1, nullptr, lLbound, cElements);
        case VT_I2:
            return SafeArrayCreateVectorEx(2, nullptr, lLbound, cElements);
        case VT_I4:
            return SafeArrayCreateVectorEx(4, nullptr, lLbound, cElements);
        case VT_BSTR:
            return SafeArrayCreateVectorEx(sizeof(BSTR), &kTextOps, lLbound, cElements);
        default:
            return 0;
    }
}

SAFEARRAY SafeArrayCreateVectorEx(uint32_t elemSize, const SafeArrayElementOps* ops, int32_t lLbound,
                                  uint32_t cElements) {
    // A count of 0 is accepted and gives a live, nonzero reference, unlike the absent array.
    if (elemSize == 0 || !BoundsFit(lLbound, cElements) || !SizeFits(elemSize, cElements)) return 0;
    // Both callbacks or no ops at all: the other functions test only ops before they call either
    // one.
    if (ops && (!ops->copy || !ops->destroy)) return 0;
    ArrayBody* b = NewBody(elemSize, ops, lLbound, cElements);
    if (!b) return 0;
    HandleTable& t = HandleTable::Instance();
    TableLock lock(t.Mutex());
    SAFEARRAY ref = t.Add(Kind::Array, b);
    // The elements are still zero and own nothing, so ops->destroy is not needed.
    if (!ref) FreeBody(b);
    return ref;
}

HRESULT SafeArrayRedim(SAFEARRAY psa, const SAFEARRAYBOUND* psaboundNew) {
    if (!psaboundNew) return E_INVALIDARG;
    HandleTable& t = HandleTable::Instance();
    TableLock lock(t.Mutex());
    void** slot = FindSlot(t, psa);
    if (!slot) return E_INVALIDARG;
    auto* b = static_cast<ArrayBody*>(*slot);
    // The lock holder has a data pointer that a realloc could leave dangling.
    if (b->locks) return DISP_E_ARRAYISLOCKED;
    int32_t lbound = psaboundNew->lLbound;
    uint32_t count = psaboundNew->cElements;
    if (!BoundsFit(lbound, count)) return E_INVALIDARG;
    // Too many bytes counts as lack of memory, unrepresentable bounds as a bad argument; RaiseFor
    // raises different errors for the two.
    if (!SizeFits(b->elemSize, count)) return E_OUTOFMEMORY;

    if (b->refs > 1) {
        // Shared: copy only the elements that remain.
        ArrayBody* own = nullptr;
        HRESULT hr = CloneBody(*b, count, &own);
        if (hr != S_OK) return hr;
        // CloneBody took over the old lower bound. The other references keep the old body with its
        // old bounds.
        own->lbound = lbound;
        *slot = own;
        Release(b);
        return S_OK;
    }
    if (count < b->count) {
        uint32_t dropped = b->count - count;
        // count drops first, so a destroy callback that comes back to this array sees only the
        // elements that stay. Going from 5 four-byte elements to 2, destroy gets the address 8
        // bytes in and a count of 3, while that memory is still there.
        b->count = count;
        if (b->ops) b->ops->destroy(b->data + Bytes(b->elemSize, count), dropped);
        // realloc to size 0 has no portable result, so the empty case frees the block itself and
        // restores the null data pointer.
        if (count == 0) {
            std::free(b->data);
            b->data = nullptr;
        } else if (void* p = std::realloc(b->data, Bytes(b->elemSize, count))) {
            b->data = static_cast<unsigned char*>(p);
        } // a failed shrink keeps the larger block
    } else if (count > b->count) {
        // Elements hold only numbers and references, so moving their bytes
        // moves them.
        void* p = std::realloc(b->data, Bytes(b->elemSize, count));
        // A failed realloc leaves the old block intact, and nothing in the body has changed yet.
        if (!p) return E_OUTOFMEMORY;
        b->data = static_cast<unsigned char*>(p);
        // realloc leaves the added bytes undefined, and ops would take them for references. Going
        // from 2 four-byte elements to 5, this clears 12 bytes from offset 8.
        std::memset(b->data + Bytes(b->elemSize, b->count), 0, Bytes(b->elemSize, count - b->count));
        b->count = count;
    }
    // With an equal count only this changes: the elements keep their values and address and are
    // merely renumbered.
    b->lbound = lbound;
    return S_OK;
}

HRESULT SafeArrayDestroy(SAFEARRAY psa) {
    if (!psa) return S_OK;
    HandleTable& t = HandleTable::Instance();
    TableLock lock(t.Mutex());
    ArrayBody* b = FindBody(t, psa);
    if (!b) return E_INVALIDARG;
    if (b->locks) return DISP_E_ARRAYISLOCKED;
    // The reference goes first, so callbacks run by Release can no longer find the array through
    // it.
    t.Remove(psa, Kind::Array);
    Release(b);
    return S_OK;
}

uint32_t SafeArrayGetDim(SAFEARRAY psa) {
    HandleTable& t = HandleTable::Instance();
    TableLock lock(t.Mutex());
    return FindBody(t, psa) ? 1 : 0;
}

HRESULT SafeArrayGetLBound(SAFEARRAY psa, uint32_t nDim, int32_t* plLbound) {
    return GetBound(psa, nDim, plLbound, false);
}

HRESULT SafeArrayGetUBound(SAFEARRAY psa, uint32_t nDim, int32_t* plUbound) {
    return GetBound(psa, nDim, plUbound, true);
}

uint32_t SafeArrayGetElemsize(SAFEARRAY psa) {
    HandleTable& t = HandleTable::Instance();
    TableLock lock(t.Mutex());
    ArrayBody* b = FindBody(t, psa);
    return b ? b->elemSize : 0;
}

HRESULT SafeArrayAccessData(SAFEARRAY psa, void** ppvData) {
    if (!ppvData) return E_INVALIDARG;
    *ppvData = nullptr;
    HandleTable& t = HandleTable::Instance();
    TableLock lock(t.Mutex());
    void** slot = FindSlot(t, psa);
    if (!slot) return E_INVALIDARG;
    // One more lock would wrap the counter to 0 and make a locked array look free.
    if (static_cast<ArrayBody*>(*slot)->locks == UINT32_MAX) return E_UNEXPECTED;
    HRESULT hr = Unshare(slot);
    if (hr != S_OK) return hr;
    // Read again because Unshare may have put another body in the slot.
    auto* b = static_cast<ArrayBody*>(*slot);
    // Until SafeArrayUnaccessData brings this back to 0, SafeArrayRedim and SafeArrayDestroy
    // refuse the array.
    ++b->locks;
    *ppvData = b->data;
    return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY psa) {
    HandleTable& t = HandleTable::Instance();
    TableLock lock(t.Mutex());
    ArrayBody* b = FindBody(t, psa);
    if (!b) return E_INVALIDARG;
    if (b->locks == 0) return E_UNEXPECTED;
    --b->locks;
    return S_OK;
}

// Counts no lock, so the pointer is good only until the array is resized, destroyed or given its
// own body. An empty array succeeds with a null pointer.
HRESULT SafeArrayAccessDataConst(SAFEARRAY psa, const void** ppvData) {
    if (!ppvData) return E_INVALIDARG;
    *ppvData = nullptr;
    HandleTable& t = HandleTable::Instance();
    TableLock lock(t.Mutex());
    ArrayBody* b = FindBody(t, psa);
    if (!b) return E_INVALIDARG;
    *ppvData = b->data;
    return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY psa, SAFEARRAY* ppsaOut) {
    if (!ppsaOut) return E_INVALIDARG;
    *ppsaOut = 0;
    if (!psa) return S_OK;
    HandleTable& t = HandleTable::Instance();
    TableLock lock(t.Mutex());
    ArrayBody* b = FindBody(t, psa);
    if (!b) return E_INVALIDARG;
    ArrayBody* target = b;
    if (b->locks) {
        HRESULT hr = CloneBody(*b, b->count, &target);
        if (hr != S_OK) return hr;
    }
    SAFEARRAY ref = t.Add(Kind::Array, target);
    if (!ref) {
        // The clone's elements already hold references of their own, so FreeBody alone would leak
        // them.
        if (target != b) DestroyBody(target);
        return E_OUTOFMEMORY;
    }
    // A clone already counts its one reference from NewBody; a shared body gains one only once the
    // table entry exists.
    if (target == b) ++b->refs;
    *ppsaOut = ref;
    return S_OK;
}

int SafeArrayIsValid(SAFEARRAY psa) {
    if (!psa) return 1;
    HandleTable& t = HandleTable::Instance();
    TableLock lock(t.Mutex());
    return FindBody(t, psa) ? 1 : 0;
}

HRESULT SafeArrayGetView(SAFEARRAY psa, int writable, SAFEARRAYVIEW* pView) {
    if (!pView) return E_INVALIDARG;
    *pView = SAFEARRAYVIEW{nullptr, 0, 0, 0};
    HandleTable& t = HandleTable::Instance();
    TableLock lock(t.Mutex());
    void** slot = FindSlot(t, psa);
    if (!slot) return E_INVALIDARG;
    if (writable) {
        // No lock is counted here, so a later SafeArrayCopy shares this body; fetch a new view
        // before writing again.
        HRESULT hr = Unshare(slot);
        if (hr != S_OK) return hr;
    }
    auto* b = static_cast<ArrayBody*>(*slot);
    *pView = SAFEARRAYVIEW{b->data, b->lbound, b->count, b->elemSize};
    return S_OK;
}

const SafeArrayElementOps* SafeArrayGetElementOps(SAFEARRAY psa) {
    HandleTable& t = HandleTable::Instance();
    TableLock lock(t.Mutex());
    ArrayBody* b = FindBody(t, psa);
    return b ? b->ops : nullptr;
}

// Counts references, not bodies: two arrays sharing one body count as 2.
uint32_t AutomationLiveArrays(void) {
    HandleTable& t = HandleTable::Instance();
    TableLock lock(t.Mutex());
    return t.Live(Kind::Array);
}

} // extern "C"
