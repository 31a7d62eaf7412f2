#pragma once
// Bounds-checked arrays: an index outside the bounds raises error 9 instead of
// reaching memory it does not own.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "runtime/RuntimeError.h"

namespace rt {

// A fixed array stored inline, laid out exactly as T[N] (records rely on it).
template <class T, std::size_t N>
struct InlineArray {
    T items[N];

    T& operator[](long long i) {
        if (i < 0 || i >= static_cast<long long>(N)) Raise(ErrSubscript);
        return items[i];
    }
    const T& operator[](long long i) const {
        if (i < 0 || i >= static_cast<long long>(N)) Raise(ErrSubscript);
        return items[i];
    }
    static constexpr long long LBound() { return 0; }
    static constexpr long long UBound() { return static_cast<long long>(N) - 1; }
    static constexpr std::size_t size() { return N; }
    T* begin() { return items; }
    T* end() { return items + N; }
    const T* begin() const { return items; }
    const T* end() const { return items + N; }
};

// A growable array with lower bound 0 and checked access; "unsized" until
// the first ReDim, like the language's dynamic arrays.
template <class T>
class Vector {
public:
    Vector() = default;
    Vector(std::initializer_list<T> init) : v_(init), sized_(true) {}

    T& operator[](long long i) {
        if (i < 0 || i >= static_cast<long long>(v_.size())) Raise(ErrSubscript);
        return v_[static_cast<std::size_t>(i)];
    }
    const T& operator[](long long i) const {
        if (i < 0 || i >= static_cast<long long>(v_.size())) Raise(ErrSubscript);
        return v_[static_cast<std::size_t>(i)];
    }

    bool IsSized() const { return sized_; }
    // Upper bound; raises 9 when the array was never sized (or erased).
    long long UBound() const {
        if (!sized_) Raise(ErrSubscript);
        return static_cast<long long>(v_.size()) - 1;
    }
    long long LBound() const {
        if (!sized_) Raise(ErrSubscript);
        return 0;
    }
    // ReDim Preserve 0 To ubound (ubound -1 gives an empty, sized array).
    void ReDimPreserve(long long ubound) {
        CheckUBound(ubound);
        v_.resize(static_cast<std::size_t>(ubound + 1));
        sized_ = true;
    }
    // ReDim 0 To ubound: fresh default elements.
    void ReDim(long long ubound) {
        CheckUBound(ubound);
        v_.assign(static_cast<std::size_t>(ubound + 1), T{});
        sized_ = true;
    }
    void Erase() {
        v_.clear();
        v_.shrink_to_fit();
        sized_ = false;
    }

    std::size_t size() const { return v_.size(); }
    bool empty() const { return v_.empty(); }
    auto begin() { return v_.begin(); }
    auto end() { return v_.end(); }
    auto begin() const { return v_.begin(); }
    auto end() const { return v_.end(); }
    std::vector<T>& raw() { return v_; }
    const std::vector<T>& raw() const { return v_; }

private:
    // A bound below -1 is error 9; one no vector can hold is error 7 (and
    // keeps ubound + 1 from overflowing).
    void CheckUBound(long long ubound) const {
        if (ubound < -1) Raise(ErrSubscript);
        if (ubound >= 0 && static_cast<unsigned long long>(ubound) >= v_.max_size()) Raise(ErrOutOfMemory);
    }

    std::vector<T> v_;
    bool sized_ = false;
};

} // namespace rt
