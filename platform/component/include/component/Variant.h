#pragma once
// The value of a late-bound call: an argument or a result. A by-reference
// variant points at the caller's variable, which the callee may write.
#include <cstdint>
#include <string>
#include <variant>

namespace component {

enum class VarType : std::int32_t {
    Empty = 0,
    Missing = 1, // an omitted optional argument
    I4 = 2,
    Bool = 3, // the platform's Boolean: -1 true, 0 false
    R4 = 4,
    R8 = 5,
    Text = 6,
};

constexpr std::int16_t kTrue = -1;
constexpr std::int16_t kFalse = 0;

class Variant {
public:
    Variant() = default;
    Variant(std::int32_t v) : value_(v) {}
    Variant(bool v) : value_(Boolean{v ? kTrue : kFalse}) {}
    Variant(float v) : value_(v) {}
    Variant(double v) : value_(v) {}
    Variant(std::u16string v) : value_(std::move(v)) {}
    Variant(const char16_t* v) : value_(std::u16string(v)) {}
    Variant(const char*) = delete; // would become a Boolean: texts are UTF-16

    static Variant Missing() { return Variant(MissingTag{}); }
    // A Boolean from the platform's raw value; any non-zero word is true.
    static Variant FromBoolWord(std::int16_t word) { return Variant(Boolean{word != 0 ? kTrue : kFalse}); }
    static Variant Ref(std::int32_t* p) { return Variant(p); }
    static Variant RefBool(std::int16_t* p) { return Variant(BoolPtr{p}); }
    static Variant Ref(float* p) { return Variant(p); }
    static Variant Ref(double* p) { return Variant(p); }

    // The type of the value, the referenced one for a reference.
    VarType Type() const;
    bool IsByRef() const { return value_.index() >= kFirstRef; }
    bool IsMissing() const { return std::holds_alternative<MissingTag>(value_); }
    bool IsEmpty() const { return std::holds_alternative<std::monostate>(value_); }

    // Typed reads (through a reference too); a value of another type raises 13.
    std::int32_t I4() const;
    std::int16_t BoolWord() const; // -1 or 0
    bool Bool() const { return BoolWord() != 0; }
    float R4() const;
    double R8() const;
    const std::u16string& Text() const;

    // The referenced variable of a reference of that type; anything else raises 13.
    std::int32_t& I4Ref() const;
    std::int16_t& BoolRef() const;
    float& R4Ref() const;
    double& R8Ref() const;

    // The referenced value as a plain variant; a plain variant as it is.
    Variant Deref() const;

    // Raw pointer of a reference (null for a plain value).
    void* RefPointer() const;

    bool operator==(const Variant&) const = default;

private:
    struct MissingTag {
        bool operator==(const MissingTag&) const = default;
    };
    struct Boolean {
        std::int16_t word;
        bool operator==(const Boolean&) const = default;
    };
    struct BoolPtr {
        std::int16_t* p;
        bool operator==(const BoolPtr&) const = default;
    };
    explicit Variant(MissingTag m) : value_(m) {}
    explicit Variant(Boolean b) : value_(b) {}
    explicit Variant(BoolPtr r) : value_(r) {}
    explicit Variant(std::int32_t* p) : value_(p) {}
    explicit Variant(float* p) : value_(p) {}
    explicit Variant(double* p) : value_(p) {}

    static constexpr std::size_t kFirstRef = 7;
    std::variant<std::monostate, MissingTag, std::int32_t, Boolean, float, double, std::u16string, std::int32_t*,
                 BoolPtr, float*, double*>
        value_;
};

} // namespace component
