#pragma once
// The description of a creatable class, kept by its library as a static
// table: its identifiers, its members with their dispatch IDs and
// parameters, and the enumerations it publishes.
#include <cstdint>
#include <span>
#include <string_view>

#include "component/Guid.h"
#include "component/Variant.h"

namespace component {

// The declared default of an optional parameter. None: the parameter takes
// the zero of its type when omitted.
struct DefaultValue {
    VarType type = VarType::Missing;
    std::int32_t i4 = 0;
    double real = 0;

    static constexpr DefaultValue None() { return {}; }
    static constexpr DefaultValue Int(std::int32_t v) { return {VarType::I4, v, 0}; }
    static constexpr DefaultValue Boolean(bool v) { return {VarType::Bool, v ? kTrue : kFalse, 0}; }
    static constexpr DefaultValue Single(float v) { return {VarType::R4, 0, v}; }
    static constexpr DefaultValue Double(double v) { return {VarType::R8, 0, v}; }
};

enum class PassBy { Value, Reference };

struct ParamInfo {
    std::u16string_view name;
    VarType type;
    PassBy passBy = PassBy::Value;
    bool optional = false;
    DefaultValue defaultValue{};
};

// Runs a member. args holds one variant per declared parameter, already
// converted to the declared type, omitted optionals filled in, and every
// by-reference parameter as a reference of its declared type. May throw:
// the layer turns any failure into an error value.
using MemberThunk = Variant (*)(void* instance, std::span<const Variant> args);

struct MemberInfo {
    std::u16string_view name;
    std::int32_t dispid;
    std::span<const ParamInfo> params;
    VarType result; // Empty: no result
    MemberThunk invoke;
};

struct InterfaceInfo {
    std::u16string_view name;
    Guid iid;
    std::span<const MemberInfo> members;
};

struct EnumValue {
    std::u16string_view name;
    std::int32_t value;
};

struct EnumInfo {
    std::u16string_view name;
    Guid guid;
    std::span<const EnumValue> values;
};

struct ClassInfo {
    std::u16string_view libraryName;
    Guid libraryId;
    std::u16string_view className;
    std::u16string_view progId;
    Guid classId;
    InterfaceInfo defaultInterface;
    std::span<const EnumInfo> enums;
    const char* factorySymbol; // the library's exported factory
    void* (*create)();
    void (*destroy)(void* instance);
};

// Names are matched without regard to letter case, as late binding does.
const MemberInfo* FindMember(const ClassInfo& info, std::u16string_view name);
const MemberInfo* FindMember(const ClassInfo& info, std::int32_t dispid);
const EnumInfo* FindEnum(const ClassInfo& info, std::u16string_view name);

// The value a parameter takes when its argument is omitted.
Variant DefaultFor(const ParamInfo& param);

} // namespace component
