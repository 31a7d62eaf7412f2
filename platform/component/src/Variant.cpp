/*
 * Reads a tagged value that holds either a plain value or a pointer to a variable owned elsewhere.
 * The switches depend on the order of the alternatives in value_: each by-reference kind sits five
 * places after its plain kind, such as 2 and 7 for I4. Reordering them means changing Type and
 * RefPointer together.
 */
#include "component/Variant.h"

#include "runtime/RuntimeError.h"

namespace component {

// Reports the same type for a value and for a reference to one; IsByRef tells them apart.
VarType Variant::Type() const {
    switch (value_.index()) {
        case 0:
            return VarType::Empty;
        case 1:
            return VarType::Missing;
        case 2:
        case 7:
            return VarType::I4;
        case 3:
        case 8:
            return VarType::Bool;
        case 4:
        case 9:
            return VarType::R4;
        case 5:
        case 10:
            return VarType::R8;
        default:
            return VarType::Text;
    }
}

// Reads through a reference when no plain value is held. Nothing is converted: any other type ends
// in the type mismatch raised by I4Ref.
std::int32_t Variant::I4() const {
    if (auto* v = std::get_if<std::int32_t>(&value_)) return *v;
    return I4Ref();
}

std::int16_t Variant::BoolWord() const {
    if (auto* v = std::get_if<Boolean>(&value_)) return v->word;
    return BoolRef();
}

float Variant::R4() const {
    if (auto* v = std::get_if<float>(&value_)) return *v;
    return R4Ref();
}

double Variant::R8() const {
    if (auto* v = std::get_if<double>(&value_)) return *v;
    return R8Ref();
}

const std::u16string& Variant::Text() const {
    if (auto* v = std::get_if<std::u16string>(&value_)) return *v;
    rt::Raise(rt::ErrTypeMismatch);
}

// Yields a writable reference even from a const Variant, because the target is not part of it. A
// null pointer raises a type mismatch instead of being followed.
std::int32_t& Variant::I4Ref() const {
    if (auto* p = std::get_if<std::int32_t*>(&value_); p && *p) return **p;
    rt::Raise(rt::ErrTypeMismatch);
}

std::int16_t& Variant::BoolRef() const {
    if (auto* p = std::get_if<BoolPtr>(&value_); p && p->p) return *p->p;
    rt::Raise(rt::ErrTypeMismatch);
}

float& Variant::R4Ref() const {
    if (auto* p = std::get_if<float*>(&value_); p && *p) return **p;
    rt::Raise(rt::ErrTypeMismatch);
}

double& Variant::R8Ref() const {
    if (auto* p = std::get_if<double*>(&value_); p && *p) return **p;
    rt::Raise(rt::ErrTypeMismatch);
}

Variant Variant::Deref() const {
    if (!IsByRef()) return *this;
    switch (Type()) {
        case VarType::I4:
            return Variant(I4Ref());
        case VarType::Bool:
            return FromBoolWord(BoolRef());
        case VarType::R4:
            return Variant(R4Ref());
        default:
            // Four kinds can be by reference, so R8 is the one left here.
            return Variant(R8Ref());
    }
}

// Unlike the typed accessors it does not raise: null means either a plain value or a null
// reference.
void* Variant::RefPointer() const {
    switch (value_.index()) {
        case 7:
            return std::get<7>(value_);
        case 8:
            return std::get<8>(value_).p;
        case 9:
            return std::get<9>(value_);
        case 10:
            return std::get<10>(value_);
        default:
            return nullptr;
    }
}

} // namespace component
