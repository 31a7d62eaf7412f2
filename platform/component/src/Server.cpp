/*
 * Serves classes of a library to callers through a C function table, and writes or removes their
 * registry entries. ServeCreate wraps an instance made by ClassInfo in a reference-counted
 * ServerObject; callers then turn a member name into a dispatch ID and pass that to Invoke. Invoke
 * converts the arguments to the declared types, runs the member and converts its result back. The
 * fallible entry points run their bodies inside Guarded, so C++ exceptions become error numbers
 * before they reach the caller.
 */
#include "component/Server.h"

#include <dlfcn.h>

#include <atomic>
#include <exception>
#include <filesystem>
#include <new>
#include <vector>

#include "AbiVariant.h"
#include "Coerce.h"
#include "component/Registry.h"
#include "runtime/Convert.h"
#include "runtime/RuntimeError.h"
#include "runtime/Text.h"
#include "runtime/Trap.h"

namespace component {
namespace {

// Every failure of a body as an error value; nothing escapes.
template <class Body>
Error Guarded(Body&& body) noexcept {
    try {
        return body();
    } catch (const rt::RuntimeError& e) {
        return Error{e.Number(), e.Description()};
    } catch (const std::exception& e) {
        const rt::RuntimeError r = rt::ToRuntimeError(e);
        return Error{r.Number(), r.Description()};
    } catch (...) {
        return MakeError(ErrAutomation, u"unknown failure");
    }
}

// On success the caller's error record is left as it was, so it is meaningful only when the
// returned number is not 0.
std::int32_t Report(const Error& e, QcError* out) noexcept {
    if (e.number == 0) return 0;
    FillError(out, e);
    return e.number;
}

struct ServerObject {
    // Keeps a pointer to the ClassInfo, which must therefore outlive the object: Release still
    // calls its destroy.
    ServerObject(const QcObjectVtbl* vtbl, const ClassInfo* i) : base{vtbl}, info(i) {}

    QcObject base; // first: a QcObject* is a ServerObject*
    // Starts at 1: that reference belongs to whoever receives the object from ServeCreate.
    std::atomic<std::uint32_t> refs{1};
    const ClassInfo* info;
    void* instance = nullptr;

    static ServerObject* Of(QcObject* self) { return reinterpret_cast<ServerObject*>(self); }
};

// Storage for an argument passed by value to a by-reference parameter: the
// callee writes the copy, as late binding does.
union Slot {
    std::int32_t i4;
    std::int16_t boolean;
    float r4;
    double r8;
};

// The returned Variant points into s, so s must stay in place for as long as the Variant is used.
// Types without a Slot member, such as text, raise a type mismatch.
Variant RefTo(Slot& s, const Variant& value) {
    switch (value.Type()) {
        case VarType::I4:
            s.i4 = value.I4();
            return Variant::Ref(&s.i4);
        case VarType::Bool:
            s.boolean = value.BoolWord();
            return Variant::RefBool(&s.boolean);
        case VarType::R4:
            s.r4 = value.R4();
            return Variant::Ref(&s.r4);
        case VarType::R8:
            s.r8 = value.R8();
            return Variant::Ref(&s.r8);
        default:
            rt::Raise(rt::ErrTypeMismatch);
    }
}

std::u16string ArgumentText(std::size_t index, const ParamInfo& p) {
    return u"argument " + rt::CStr(static_cast<long long>(index + 1)) + u" (" + std::u16string(p.name) + u")";
}

// Checks the arguments against the member's parameters and converts them.
Error PrepareArguments(const MemberInfo& m, const QcVariant* args, std::int32_t argCount, std::vector<Slot>& slots,
                       std::vector<Variant>& out) {
    if (argCount < 0 || static_cast<std::size_t>(argCount) > m.params.size())
        return MakeError(ErrWrongArgumentCount, std::u16string(m.name));
    if (argCount > 0 && !args) return MakeError(ErrInvalidCall, u"no arguments given");
    // Sized once before the loop: RefTo hands out pointers into this vector, and growing it later
    // would leave them dangling.
    slots.resize(m.params.size());
    for (std::size_t i = 0; i < m.params.size(); ++i) {
        const ParamInfo& p = m.params[i];
        Variant given = Variant::Missing();
        if (i < static_cast<std::size_t>(argCount)) {
            auto read = FromAbi(args[i]);
            if (!read) return MakeError(read.error().number, ArgumentText(i, p));
            given = std::move(read).value();
        }
        // Covers both trailing arguments left out and a Missing value the caller passed explicitly
        // in the middle.
        if (given.IsMissing()) {
            if (!p.optional) return MakeError(ErrNotOptional, ArgumentText(i, p));
            given = DefaultFor(p);
        }
        if (p.passBy == PassBy::Reference && given.IsByRef()) {
            // A variable passed by reference must have the declared type.
            if (given.Type() != p.type) return MakeError(ErrTypeMismatch, ArgumentText(i, p));
            // The caller's own variable is passed on, so what the member writes reaches the
            // caller; no conversion is possible without breaking that link.
            out.push_back(given);
            continue;
        }
        auto converted = ChangeType(given, p.type);
        if (!converted) return MakeError(converted.error().number, ArgumentText(i, p));
        if (p.passBy == PassBy::Reference)
            out.push_back(RefTo(slots[i], converted.value()));
        else
            out.push_back(std::move(converted).value());
    }
    return Error{};
}

std::uint32_t AddRef(QcObject* self) { return ++ServerObject::Of(self)->refs; }

std::uint32_t Release(QcObject* self) {
    ServerObject* o = ServerObject::Of(self);
    // The decrement and its result are one atomic step, so just one thread sees 0. The count is
    // kept in a local because the object may be gone by the return.
    const std::uint32_t left = --o->refs;
    if (left == 0) {
        // Guarded keeps an exception from destroy away from the caller and lets the delete below
        // run regardless.
        Guarded([&] {
            o->info->destroy(o->instance);
            return Error{};
        });
        delete o;
    }
    return left;
}

int32_t GetIDsOfNames(QcObject* self, const QcChar* name, int32_t length, int32_t* dispid, QcError* error) {
    return Report(Guarded([&] {
                      // A null name or a length of 0 or less is looked up as empty text, so the
                      // pointer is not read in those cases.
                      const std::u16string_view text(name, length > 0 && name ? static_cast<std::size_t>(length) : 0);
                      const MemberInfo* m = FindMember(*ServerObject::Of(self)->info, text);
                      if (!m) return MakeError(ErrUnknownMember, std::u16string(text));
                      *dispid = m->dispid;
                      return Error{};
                  }),
                  error);
}

int32_t Invoke(QcObject* self, int32_t dispid, const QcVariant* args, int32_t argCount, QcVariant* result,
               QcError* error) {
    return Report(Guarded([&] {
                      ServerObject* o = ServerObject::Of(self);
                      const MemberInfo* m = FindMember(*o->info, dispid);
                      if (!m)
                          return MakeError(ErrUnknownMember,
                                           u"dispatch ID " + rt::CStr(static_cast<long long>(dispid)));
                      // Declared before prepared and alive until the body ends, since by-reference
                      // entries of prepared may point into it during the call.
                      std::vector<Slot> slots;
                      std::vector<Variant> prepared;
                      if (Error e = PrepareArguments(*m, args, argCount, slots, prepared); e.number != 0) return e;
                      Variant value = m->invoke(o->instance, prepared);
                      if (m->result != VarType::Empty) {
                          auto typed = ChangeType(value, m->result);
                          if (!typed) return typed.error();
                          value = std::move(typed).value();
                      } else {
                          // A member declared without a result hands back Empty, whatever its
                          // invoke function returned.
                          value = Variant();
                      }
                      // Written last, so a failed call or conversion leaves the caller's result
                      // untouched. A null result means the caller does not want the value.
                      if (result) *result = CopyToAbi(value);
                      return Error{};
                  }),
                  error);
}

constexpr QcObjectVtbl kVtbl = {AddRef, Release, GetIDsOfNames, Invoke};

// Asks the dynamic linker which loaded file contains the address, so the address must lie in the
// class library itself. The name may be relative, as it was given at load time, while
// Registry::Add accepts absolute paths only.
std::filesystem::path LibraryOf(const void* address) {
    Dl_info where{};
    if (!dladdr(address, &where) || !where.dli_fname || !*where.dli_fname)
        rt::Raise(ErrFileNotFound, u"cannot find the library's own file");
    return std::filesystem::absolute(where.dli_fname);
}

} // namespace

void FillError(QcError* out, const Error& e) noexcept {
    if (!out) return;
    out->number = e.number;
    try {
        // Copying the text may throw; the number is already stored by then, so the caller still
        // gets the error, with an empty description.
        out->description = CopyText(e.description);
    } catch (...) {
        out->description = QcText{nullptr, 0};
    }
}

std::int32_t ServeCreate(const ClassInfo& info, const QcGuid* classId, QcObject** object, QcError* error) noexcept {
    return Report(Guarded([&] {
                      if (!object) return MakeError(ErrInvalidCall, u"no place for the object");
                      *object = nullptr;
                      if (!classId || !(Guid::FromAbi(*classId) == info.classId))
                          return MakeError(ErrCantCreateObject, u"the library does not serve that class");
                      auto* o = new ServerObject(&kVtbl, &info);
                      // Until create has succeeded the wrapper is deleted directly, not through
                      // Release, because Release would call destroy on an instance that was never
                      // made.
                      try {
                          o->instance = info.create();
                      } catch (...) {
                          delete o;
                          throw;
                      }
                      if (!o->instance) {
                          delete o;
                          return MakeError(ErrCantCreateObject, std::u16string(info.className));
                      }
                      *object = &o->base;
                      return Error{};
                  }),
                  error);
}

// Returns just the error number, 0 for success; the description is dropped because there is no
// error record to put it in.
std::int32_t ServeRegister(const ClassInfo& info, const void* addressInLibrary) noexcept {
    return Guarded([&] {
               const ClassEntry entry{rt::ToUtf8(info.progId), LibraryOf(addressInLibrary), info.factorySymbol,
                                      info.classId};
               const Status done = Registry::Default().Add(entry);
               return done ? Error{} : done.error();
           })
        .number;
}

std::int32_t ServeUnregister(const ClassInfo& info, const void* addressInLibrary) noexcept {
    return Guarded([&] {
               // Passing the library path limits the removal to an entry that names this library;
               // one that another library registered under the same identifier stays.
               const Status done = Registry::Default().Remove(rt::ToUtf8(info.progId), LibraryOf(addressInLibrary));
               return done ? Error{} : done.error();
           })
        .number;
}

} // namespace component
