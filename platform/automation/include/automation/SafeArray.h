#pragma once
// Value type over a 32-bit array reference: a one-dimensional array with a
// lower bound, whose body is shared between copies until one side is written
// (copy on write). Elements must be valid when all their bytes are zero and
// may be moved by copying their bytes (records of numbers and references are).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

#include "automation/oleauto.h"
#include "runtime/RuntimeError.h"

namespace automation {

namespace detail {
template <class T>
struct ElementOps {
    // On a failed copy the elements made so far are released again, so the
    // library can drop the zeroed block as it is.
    static void Copy(void* dst, const void* src, uint32_t n) {
        auto* d = static_cast<T*>(dst);
        auto* s = static_cast<const T*>(src);
        uint32_t i = 0;
        try {
            for (; i < n; ++i) new (d + i) T(s[i]);
        } catch (...) {
            Destroy(dst, i);
            throw;
        }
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
[[noreturn]] AUTOMATION_API void RaiseFor(HRESULT hr);
inline void Check(HRESULT hr) {
    if (hr != S_OK) RaiseFor(hr);
}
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
        if (this != &o) {
            SafeArray tmp(o);
            Swap(tmp);
        }
        return *this;
    }
    SafeArray& operator=(SafeArray&& o) noexcept {
        if (this != &o) {
            Erase();
            ref_ = o.ref_;
            o.ref_ = 0;
        }
        return *this;
    }
    ~SafeArray() {
        if (ref_) SafeArrayDestroy(ref_);
    }

    void Swap(SafeArray& o) noexcept { std::swap(ref_, o.ref_); }

    bool IsAllocated() const noexcept { return ref_ != 0; }
    // Bounds; raise error 9 on an unallocated array (as the language does).
    int32_t LBound() const { return View(false).lLbound; }
    int32_t UBound() const {
        SAFEARRAYVIEW v = View(false);
        return static_cast<int32_t>(int64_t{v.lLbound} + v.cElements - 1);
    }
    // Number of elements; 0 when unallocated.
    uint32_t Count() const {
        if (!ref_) return 0;
        return View(false).cElements;
    }

    // ReDim: fresh array of empty elements.
    void ReDim(int32_t lbound, int32_t ubound) {
        CheckElement();
        if (static_cast<int64_t>(ubound) < static_cast<int64_t>(lbound) - 1) Raise9();
        SAFEARRAY fresh = SafeArrayCreateVectorEx(sizeof(T), detail::ElementOps<T>::Get(), lbound,
                                                  static_cast<uint32_t>(int64_t(ubound) - lbound + 1));
        if (!fresh) rt::Raise(rt::ErrOutOfMemory);
        // A locked or damaged array stays as it was.
        if (HRESULT hr = SafeArrayDestroy(ref_); hr != S_OK) {
            SafeArrayDestroy(fresh);
            detail::RaiseFor(hr);
        }
        ref_ = fresh;
    }
    // ReDim Preserve: keeps the elements that remain (the lower bound may not change).
    void ReDimPreserve(int32_t ubound) {
        if (!ref_) {
            ReDim(0, ubound);
            return;
        }
        int32_t lb = LBound();
        if (static_cast<int64_t>(ubound) < static_cast<int64_t>(lb) - 1) Raise9();
        SAFEARRAYBOUND b{static_cast<uint32_t>(int64_t(ubound) - lb + 1), lb};
        detail::Check(SafeArrayRedim(ref_, &b));
    }
    // A locked array is only let go here; it stays with whoever locked it.
    void Erase() noexcept {
        if (ref_) SafeArrayDestroy(ref_);
        ref_ = 0;
    }

    // Checked element access; the writable form un-shares the body first.
    // A writable reference points into this array's own body: finish writing
    // through it before the array is copied, or the copy sees the writes.
    T& operator[](int64_t i) {
        SAFEARRAYVIEW v = View(true);
        return static_cast<T*>(v.pvData)[Offset(v, i)];
    }
    const T& operator[](int64_t i) const {
        SAFEARRAYVIEW v = View(false);
        return static_cast<const T*>(v.pvData)[Offset(v, i)];
    }
    // The elements, Count() of them (null when there are none).
    T* Data() { return static_cast<T*>(View(true).pvData); }
    // The writable elements with their number, in one look-up of the array.
    std::span<T> Elements() {
        SAFEARRAYVIEW v = View(true);
        return {static_cast<T*>(v.pvData), v.cElements};
    }
    const T* ConstData() const { return static_cast<const T*>(View(false).pvData); }

    SAFEARRAY Ref() const noexcept { return ref_; }
    SAFEARRAY* RefSlot() noexcept { return &ref_; }
    static SafeArray Attach(SAFEARRAY ref) noexcept {
        SafeArray a;
        a.ref_ = ref;
        return a;
    }
    SAFEARRAY Detach() noexcept {
        SAFEARRAY r = ref_;
        ref_ = 0;
        return r;
    }

private:
    // What the library relies on: an all-zero element is a valid empty one and
    // elements move by copying their bytes. Checked here, where T is complete.
    static constexpr void CheckElement() {
        static_assert(!std::is_reference_v<T> && !std::is_const_v<T>, "elements are plain records");
        static_assert(!std::is_polymorphic_v<T>, "a zeroed element must be valid: no virtual table");
        static_assert(std::is_copy_constructible_v<T>, "copies of an array copy its elements");
        static_assert(std::is_nothrow_destructible_v<T>, "releasing elements must not fail");
        static_assert(alignof(T) <= alignof(std::max_align_t), "element blocks have malloc alignment");
        static_assert(sizeof(T) <= UINT32_MAX, "element size is 32-bit");
    }
    [[noreturn]] static void Raise9() { rt::Raise(rt::ErrSubscript); }
    // Bounds and data in one call; error 9 when unallocated, 5 when the
    // reference is damaged or holds elements of another size.
    SAFEARRAYVIEW View(bool writable) const {
        CheckElement();
        if (!ref_) Raise9();
        SAFEARRAYVIEW v;
        detail::Check(SafeArrayGetView(ref_, writable ? 1 : 0, &v));
        if (v.cbElements != sizeof(T)) rt::Raise(rt::ErrInvalidCall);
        return v;
    }
    static int64_t Offset(const SAFEARRAYVIEW& v, int64_t i) {
        if (i < v.lLbound || i - v.lLbound >= static_cast<int64_t>(v.cElements)) Raise9();
        return i - v.lLbound;
    }

    SAFEARRAY ref_ = 0;
};

static_assert(sizeof(SafeArray<int>) == 4, "a list field is a 32-bit reference");

} // namespace automation
