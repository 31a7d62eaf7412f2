// The static type table of the editor library, binding the members of
// _cAxQuorbel to cAxQuorbel's methods.
#include "component/ClassDescription.h"

#include "component/cAxQuorbel.h"

namespace quorbel {
namespace {
using namespace component;

// The cast is unchecked: instance must be a pointer that Create returned.
cAxQuorbel& Self(void* instance) { return *static_cast<cAxQuorbel*>(instance); }

// The arguments are read by position, so a must hold all four in the order of kStartParams,
// optional ones included.
Variant Start(void* instance, std::span<const Variant> a) {
    return Variant(Self(instance).Start(a[0].I4(), a[1].I4(), a[2].Bool(), a[3].Bool()));
}

// Both arguments are passed on as references, which lets the method write the position back to the
// caller; the Bool result is separate.
Variant GetMainFormPosition(void* instance, std::span<const Variant> a) {
    return Variant(Self(instance).GetMainFormPosition(a[0].R4Ref(), a[1].R4Ref()));
}

constexpr ParamInfo kStartParams[] = {
    {u"mode", VarType::I4},                    // START_MODE
    {u"id", VarType::I4, PassBy::Value, true}, // no declared default: 0
    {u"readOnly", VarType::Bool, PassBy::Value, true, DefaultValue::Boolean(false)},
    {u"bModal", VarType::Bool, PassBy::Value, true, DefaultValue::Boolean(true)},
};

constexpr ParamInfo kPositionParams[] = {
    {u"Left", VarType::R4, PassBy::Reference},
    {u"Top", VarType::R4, PassBy::Reference},
};

// Each entry ties a name and dispatch ID to its parameter table, return type and the function
// above that unpacks the arguments. Changing a method's signature means changing its table and
// that function together.
constexpr MemberInfo kMembers[] = {
    {u"Start", kDispIdStart, kStartParams, VarType::I4, Start},
    {u"GetMainFormPosition", kDispIdGetMainFormPosition, kPositionParams, VarType::Bool, GetMainFormPosition},
};

constexpr EnumValue kStartModes[] = {
    {u"SM_NORMAL", 1},
    {u"SM_SHOW_DEVICE", 2},
    {u"SM_NEW_DEVICE", 3},
};

constexpr EnumInfo kEnums[] = {{u"START_MODE", kStartModeId, kStartModes}};

// Destroy deletes through the same type that Create allocates, so the two must change together.
void* Create() { return new cAxQuorbel; }
void Destroy(void* instance) { delete static_cast<cAxQuorbel*>(instance); }

constexpr ClassInfo kQuorbel{
    u"Quorbel",    kLibraryId,
    u"cAxQuorbel", u"Quorbel.CAxQuorbel",
    kClassId,      {u"_cAxQuorbel", kInterfaceId, kMembers},
    kEnums,        kFactorySymbol,
    Create,        Destroy,
};

} // namespace

const ClassInfo& QuorbelClass() { return kQuorbel; }

} // namespace quorbel
