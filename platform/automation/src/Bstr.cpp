/*
 * Owns at most one text reference per object and turns failures of the C text functions into
 * runtime errors. Construction and copying acquire a reference, move assignment hands it over and
 * the destructor frees it; an empty view needs none and is held as 0.
 */
#include "automation/Bstr.h"

#include <utility>

#include "runtime/RuntimeError.h"

namespace automation {
namespace {

BSTR AllocOrRaise(std::u16string_view s) {
    if (s.empty()) return 0; // 0 reads as the empty text
    if (s.size() >= UINT32_MAX) rt::Raise(rt::ErrOutOfMemory);
    BSTR ref = SysAllocStringLen(s.data(), static_cast<uint32_t>(s.size()));
    if (!ref) rt::Raise(rt::ErrOutOfMemory);
    return ref;
}

} // namespace

Bstr::Bstr(std::u16string_view s) : ref_(AllocOrRaise(s)) {}

Bstr::Bstr(const char16_t* s) : Bstr(s ? std::u16string_view(s) : std::u16string_view()) {}

Bstr::Bstr(const Bstr& other) {
    if (!other.ref_) return;
    ref_ = SysCopyString(other.ref_);
    // A failed copy means either a damaged source or no room for another reference.
    if (!ref_) rt::Raise(SysStringIsValid(other.ref_) ? rt::ErrOutOfMemory : rt::ErrInvalidCall);
}

Bstr& Bstr::operator=(const Bstr& other) {
    if (this != &other) {
        // Copying first means a raise leaves this object unchanged.
        Bstr copy(other);
        std::swap(ref_, copy.ref_);
    }
    return *this;
}

Bstr& Bstr::operator=(Bstr&& other) noexcept {
    if (this != &other) {
        SysFreeString(ref_);
        ref_ = other.ref_;
        other.ref_ = 0;
    }
    return *this;
}

Bstr::~Bstr() { SysFreeString(ref_); }

std::u16string_view Bstr::View() const {
    if (!ref_) return {};
    uint32_t len = 0;
    const char16_t* p = SysStringDataLen(ref_, &len);
    if (!p) rt::Raise(rt::ErrInvalidCall);
    return {p, len};
}

} // namespace automation
