#pragma once
// Value type over a 32-bit array reference: a one-dimensional array with a
// lower bound, whose body is shared between copies until one side is written
// (copy on write). Elements must be valid when all their bytes are zero and
// may be moved by copying their bytes (records of numbers and references are).
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "automation/oleauto.h"
#include "runtime/RuntimeError.h"

namespace automation {

namespace detail {
template <class T>
struct ElementOps {
    static void Copy(void* dst, const void* src, uint32_t n) {
        auto* d = static_cast<T*>(dst);
        auto* s = static_cast<const T*>(src);
        for (uint32_t i = 0; i < n; ++i) new (d + i) T(s[i]);
    }
    static void Destroy(void* p, uint32_t n) {
        auto* e = static_cast<T*>(p);
        for (uint32_t i = 0; i < n; ++i) e[i].~T();
    }
    static const SafeArrayElementOps* Get() {
        if constexpr (std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>) {
            return nullptr;
        } else {
            static const SafeArrayElementOps ops{&Copy, &Destroy};
            return &ops;
        }
    }
};
[[noreturn]] void RaiseFor(HRESULT hr);
inline void Check(HRESULT hr) { if (hr != S_OK) RaiseFor(hr); }
} // namespace detail

template <class T>
class SafeArray {
public:
    SafeArray() noexcept = default;
    // An array with bounds lbound to ubound (ubound = lbound - 1: empty but allocated).
    SafeArray(int32_t lbound, int32_t ubound) { ReDim(lbound, ubound); }
    SafeArray(const SafeArray& o) {
        if (o.ref_) detail::Check(SafeArrayCopy(o.ref_, &ref_));
    }
    SafeArray(SafeArray&& o) noexcept : ref_(o.ref_) { o.ref_ = 0; }
    SafeArray& operator=(const SafeArray& o) {
        if (this != &o) { SafeArray tmp(o); Swap(tmp); }
        return *this;
    }
    SafeArray& operator=(SafeArray&& o) noexcept {
        if (this != &o) { Erase(); ref_ = o.ref_; o.ref_ = 0; }
        return *this;
    }
    ~SafeArray() { if (ref_) SafeArrayDestroy(ref_); }

    void Swap(SafeArray& o) noexcept { std::swap(ref_, o.ref_); }

    bool IsAllocated() const noexcept { return ref_ != 0; }
    // Bounds; raise error 9 on an unallocated array (as the language does).
    int32_t LBound() const {
        if (!ref_) Raise9();
        int32_t lb = 0;
        detail::Check(SafeArrayGetLBound(ref_, 1, &lb));
        return lb;
    }
    int32_t UBound() const {
        if (!ref_) Raise9();
        int32_t ub = 0;
        detail::Check(SafeArrayGetUBound(ref_, 1, &ub));
        return ub;
    }
    // Number of elements; 0 when unallocated.
    uint32_t Count() const {
        if (!ref_) return 0;
        return static_cast<uint32_t>(static_cast<int64_t>(UBound()) - LBound() + 1);
    }

    // ReDim: fresh array of empty elements.
    void ReDim(int32_t lbound, int32_t ubound) {
        if (static_cast<int64_t>(ubound) < static_cast<int64_t>(lbound) - 1) Raise9();
        SafeArray fresh;
        fresh.ref_ = SafeArrayCreateVectorEx(sizeof(T), detail::ElementOps<T>::Get(), lbound,
                                             static_cast<uint32_t>(int64_t(ubound) - lbound + 1));
        if (!fresh.ref_) rt::Raise(rt::ErrOutOfMemory);
        Swap(fresh);
    }
    // ReDim Preserve: keeps the elements that remain (the lower bound may not change).
    void ReDimPreserve(int32_t ubound) {
        if (!ref_) { ReDim(0, ubound); return; }
        int32_t lb = LBound();
        if (static_cast<int64_t>(ubound) < static_cast<int64_t>(lb) - 1) Raise9();
        SAFEARRAYBOUND b{static_cast<uint32_t>(int64_t(ubound) - lb + 1), lb};
        detail::Check(SafeArrayRedim(ref_, &b));
    }
    void Erase() noexcept {
        if (ref_) SafeArrayDestroy(ref_);
        ref_ = 0;
    }

    // Checked element access; the writable form un-shares the body first.
    T& operator[](int64_t i) {
        T* d = Data();
        return d[Offset(i)];
    }
    const T& operator[](int64_t i) const {
        const T* d = ConstData();
        return d[Offset(i)];
    }
    T* Data() {
        if (!ref_) Raise9();
        void* p = nullptr;
        detail::Check(SafeArrayAccessData(ref_, &p));
        SafeArrayUnaccessData(ref_);
        return static_cast<T*>(p);
    }
    const T* ConstData() const {
        if (!ref_) Raise9();
        const void* p = nullptr;
        detail::Check(SafeArrayAccessDataConst(ref_, &p));
        return static_cast<const T*>(p);
    }

    SAFEARRAY Ref() const noexcept { return ref_; }
    SAFEARRAY* RefSlot() noexcept { return &ref_; }
    static SafeArray Attach(SAFEARRAY ref) noexcept { SafeArray a; a.ref_ = ref; return a; }
    SAFEARRAY Detach() noexcept { SAFEARRAY r = ref_; ref_ = 0; return r; }

private:
    [[noreturn]] static void Raise9() { rt::Raise(rt::ErrSubscript); }
    int64_t Offset(int64_t i) const {
        int64_t lb = LBound(), ub = UBound();
        if (i < lb || i > ub) Raise9();
        return i - lb;
    }

    SAFEARRAY ref_ = 0;
};

static_assert(sizeof(SafeArray<int>) == 4, "a list field is a 32-bit reference");

} // namespace automation
