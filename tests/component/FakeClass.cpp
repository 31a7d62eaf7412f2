// A small class library for the component tests: members of every argument
// kind, members that fail, and a class whose creation fails.
#include <atomic>
#include <stdexcept>

#include "component/Server.h"
#include "runtime/RuntimeError.h"

namespace {
using namespace component;

// Instances alive in this library, raised and lowered by Fake's constructor and destructor.
// Clients read it through the LiveCount member to see when an object is really destroyed.
std::atomic<int> gLive{0};

struct Fake {
    Fake() { ++gLive; }
    ~Fake() { --gLive; }
};

// The members index their arguments without checking them. They rely on the parameter tables
// below: by the time a member runs, the arguments must have been counted, converted and filled
// with defaults.
Variant Add(void*, std::span<const Variant> a) { return Variant(a[0].I4() + a[1].I4()); }
Variant Negate(void*, std::span<const Variant> a) { return Variant(!a[0].Bool()); }
// Shows the last digit of the id only, so 13 gives "id=3". The flag turns into " on" or " off".
Variant Describe(void*, std::span<const Variant> a) {
    return Variant(u"id=" + std::u16string(1, static_cast<char16_t>(u'0' + a[0].I4() % 10)) + u" text=" + a[1].Text() +
                   (a[2].Bool() ? u" on" : u" off"));
}
// Adds a different amount to each argument, so swapped references would show in the results.
Variant Position(void*, std::span<const Variant> a) {
    a[0].R4Ref() += 1500.0f;
    a[1].R4Ref() += 3000.0f;
    return Variant(true);
}
// Calculates in double although the table declares an R4 result. The narrowing happens after the
// member returns, which lets a test provoke an overflow there: 1e300 doubles to 2e300, too large
// for a single.
Variant Twice(void*, std::span<const Variant> a) { return Variant(a[0].R8() * 2); }
Variant LiveCount(void*, std::span<const Variant>) { return Variant(gLive.load()); }
// Three ways to fail: a runtime error with a number, a standard exception, and a thrown int that
// no handler for std::exception would catch.
Variant RaiseSubscript(void*, std::span<const Variant>) { rt::Raise(rt::ErrSubscript); }
Variant ThrowStd(void*, std::span<const Variant>) { throw std::logic_error("fake logic failure"); }
Variant ThrowOther(void*, std::span<const Variant>) { throw 42; }

// The fourth field makes a parameter optional and the fifth gives its default. a has neither and
// must be passed; b may be left out and is then 10.
constexpr ParamInfo kAdd[] = {
    {u"a", VarType::I4},
    {u"b", VarType::I4, PassBy::Value, true, DefaultValue::Int(10)},
};
constexpr ParamInfo kNegate[] = {{u"on", VarType::Bool, PassBy::Value, true, DefaultValue::Boolean(true)}};
// Optional without a declared default, so an omitted argument arrives as the zero of its type: 0,
// the empty text or False.
constexpr ParamInfo kDescribe[] = {
    {u"id", VarType::I4, PassBy::Value, true},
    {u"text", VarType::Text, PassBy::Value, true},
    {u"flag", VarType::Bool, PassBy::Value, true},
};
constexpr ParamInfo kPosition[] = {
    {u"Left", VarType::R4, PassBy::Reference},
    {u"Top", VarType::R4, PassBy::Reference},
};
constexpr ParamInfo kTwice[] = {{u"value", VarType::R8}};

// Ties each name and dispatch id to its parameters, result type and function. The tests use some
// of these ids as literal numbers, so they must keep their values.
constexpr MemberInfo kMembers[] = {
    {u"Add", 0x60030000, kAdd, VarType::I4, Add},
    {u"Negate", 0x60030001, kNegate, VarType::Bool, Negate},
    {u"Describe", 0x60030002, kDescribe, VarType::Text, Describe},
    {u"Position", 0x60030003, kPosition, VarType::Bool, Position},
    {u"Twice", 0x60030004, kTwice, VarType::R4, Twice},
    {u"LiveCount", 0x60030005, {}, VarType::I4, LiveCount},
    {u"RaiseSubscript", 0x60030006, {}, VarType::Empty, RaiseSubscript},
    {u"ThrowStd", 0x60030007, {}, VarType::Empty, ThrowStd},
    {u"ThrowOther", 0x60030008, {}, VarType::Empty, ThrowOther},
};

constexpr EnumValue kColours[] = {{u"RED", 1}, {u"GREEN", 2}};
constexpr EnumInfo kEnums[] = {{u"COLOUR", {0x1d9e0a10, 0x0001, 0x4000, {1, 2, 3, 4, 5, 6, 7, 8}}, kColours}};

void* CreateFake() { return new Fake; }
void DestroyFake(void* p) { delete static_cast<Fake*>(p); }
// Throws before any Fake exists, so the live count stays as it was and there is nothing to
// destroy.
void* CreateFailing() { throw std::runtime_error("fake creation refused"); }

constexpr ClassInfo kFake{
    u"FakeLib",
    {0x1d9e0a10, 0x0000, 0x4000, {0, 0, 0, 0, 0, 0, 0, 1}},
    u"cFake",
    u"Fake.Class",
    {0x1d9e0a10, 0x0000, 0x4000, {0, 0, 0, 0, 0, 0, 0, 2}},
    {u"_cFake", {0x1d9e0a10, 0x0000, 0x4000, {0, 0, 0, 0, 0, 0, 0, 3}}, kMembers},
    kEnums,
    "FakeCreate",
    CreateFake,
    DestroyFake,
};

// Belongs to the same library as kFake but has its own class and interface ids. It has no members,
// because creating it fails first.
constexpr ClassInfo kFailing{
    u"FakeLib",
    kFake.libraryId,
    u"cFailing",
    u"Fake.Failing",
    {0x1d9e0a10, 0x0000, 0x4000, {0, 0, 0, 0, 0, 0, 0, 4}},
    {u"_cFailing", {0x1d9e0a10, 0x0000, 0x4000, {0, 0, 0, 0, 0, 0, 0, 5}}, {}},
    {},
    "FakeCreateFailing",
    CreateFailing,
    DestroyFake,
};

} // namespace

extern "C" {
QC_EXPORT int32_t FakeCreate(const QcGuid* classId, QcObject** object, QcError* error) {
    return ServeCreate(kFake, classId, object, error);
}
QC_EXPORT int32_t FakeCreateFailing(const QcGuid* classId, QcObject** object, QcError* error) {
    return ServeCreate(kFailing, classId, object, error);
}
// Both calls pass the address of FakeCreate, a function inside this library, while the factory
// name comes from each ClassInfo. A failure for the first class is returned at once, and the
// second is then not attempted.
QC_EXPORT int32_t DllRegisterServer() {
    const int32_t a = ServeRegister(kFake, reinterpret_cast<const void*>(&FakeCreate));
    return a != 0 ? a : ServeRegister(kFailing, reinterpret_cast<const void*>(&FakeCreate));
}
QC_EXPORT int32_t DllUnregisterServer() {
    const int32_t a = ServeUnregister(kFake, reinterpret_cast<const void*>(&FakeCreate));
    return a != 0 ? a : ServeUnregister(kFailing, reinterpret_cast<const void*>(&FakeCreate));
}
}
