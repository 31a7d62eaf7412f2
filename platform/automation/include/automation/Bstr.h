#pragma once
// Value type over a 32-bit text reference: copying shares the characters,
// destroying releases the reference. Four bytes, so records keep their layout.
#include <cstdint>
#include <string>
#include <string_view>

#include "automation/oleauto.h"

namespace automation {

class AUTOMATION_API Bstr {
public:
    Bstr() noexcept = default;
    Bstr(std::u16string_view s);                                    // NOLINT: texts convert freely
    Bstr(const char16_t* s);                                        // NOLINT
    Bstr(const std::u16string& s) : Bstr(std::u16string_view(s)) {} // NOLINT
    Bstr(const Bstr& other);
    Bstr(Bstr&& other) noexcept : ref_(other.ref_) { other.ref_ = 0; }
    Bstr& operator=(const Bstr& other);
    Bstr& operator=(Bstr&& other) noexcept;
    Bstr& operator=(std::u16string_view s) { return *this = Bstr(s); }
    Bstr& operator=(const char16_t* s) { return *this = Bstr(s); }
    Bstr& operator=(const std::u16string& s) { return *this = Bstr(s); }
    ~Bstr();

    // Raise error 5 on a damaged reference.
    std::u16string_view View() const;
    std::u16string Str() const { return std::u16string(View()); }
    operator std::u16string() const { return Str(); } // NOLINT
    std::size_t Len() const { return View().size(); }
    bool IsEmpty() const { return ref_ == 0 || Len() == 0; }

    // The raw reference, for the C interface.
    BSTR Ref() const noexcept { return ref_; }
    BSTR* RefSlot() noexcept { return &ref_; }
    // Takes ownership of a reference / gives it up.
    static Bstr Attach(BSTR ref) noexcept {
        Bstr b;
        b.ref_ = ref;
        return b;
    }
    BSTR Detach() noexcept {
        BSTR r = ref_;
        ref_ = 0;
        return r;
    }

    friend bool operator==(const Bstr& a, const Bstr& b) { return a.View() == b.View(); }
    friend bool operator==(const Bstr& a, std::u16string_view b) { return a.View() == b; }
    friend bool operator==(const Bstr& a, const char16_t* b) { return a.View() == std::u16string_view(b); }

private:
    BSTR ref_ = 0;
};

static_assert(sizeof(Bstr) == 4, "a text field is a 32-bit reference");

} // namespace automation
