/*
 * Searches a class's static description and works out the values of omitted arguments. Lookups are
 * linear, return the first match as a pointer into the table itself, and give null when nothing
 * matches.
 */
#include "component/ClassInfo.h"

namespace component {
namespace {

// Folds ASCII letters only: 'A' (65) becomes 'a' (97), while an accented letter matches only
// itself.
char16_t Fold(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool SameName(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i])) return false;
    return true;
}

} // namespace

const MemberInfo* FindMember(const ClassInfo& info, std::u16string_view name) {
    for (const MemberInfo& m : info.defaultInterface.members)
        if (SameName(m.name, name)) return &m;
    return nullptr;
}

const MemberInfo* FindMember(const ClassInfo& info, std::int32_t dispid) {
    for (const MemberInfo& m : info.defaultInterface.members)
        if (m.dispid == dispid) return &m;
    return nullptr;
}

const EnumInfo* FindEnum(const ClassInfo& info, std::u16string_view name) {
    for (const EnumInfo& e : info.enums)
        if (SameName(e.name, name)) return &e;
    return nullptr;
}

Variant DefaultFor(const ParamInfo& param) {
    const DefaultValue& d = param.defaultValue;
    // A declared default decides the type of the result; without one the parameter's own type
    // does. An R8 parameter with no default thus yields 0.0, since the unused fields of
    // DefaultValue are zero.
    const VarType type = d.type == VarType::Missing ? param.type : d.type;
    switch (type) {
        case VarType::I4:
            return Variant(d.i4);
        case VarType::Bool:
            return Variant::FromBoolWord(static_cast<std::int16_t>(d.i4));
        case VarType::R4:
            return Variant(static_cast<float>(d.real));
        case VarType::R8:
            return Variant(d.real);
        case VarType::Text:
            // DefaultValue has no field for text, so a text default is the empty string.
            return Variant(std::u16string());
        default:
            return Variant();
    }
}

} // namespace component
