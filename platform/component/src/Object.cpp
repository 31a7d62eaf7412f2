/*
 * Creates objects from registered class libraries and makes late-bound calls on them through their
 * C function tables. CreateObject looks up the entry, loads the library, finds its factory and
 * wraps the new instance in an Object, which holds one reference and releases it when destroyed.
 * In the calls across the boundary a non-zero return means failure, and the details come from the
 * error struct.
 */
#include "component/Object.h"

#include <dlfcn.h>

#include <mutex>
#include <vector>

#include "AbiVariant.h"
#include "runtime/Text.h"

namespace component {
namespace fs = std::filesystem;

Object::Object(const Object& o) : p_(o.p_) {
    if (p_) p_->vtbl->AddRef(p_);
}

Object& Object::operator=(Object o) noexcept {
    // The parameter is already a copy or a moved-from source, so after the swap it carries the old
    // reference and releases it on return. Assigning an object to itself therefore works too.
    std::swap(p_, o.p_);
    return *this;
}

Object::~Object() {
    if (p_) p_->vtbl->Release(p_);
}

Result<std::int32_t> Object::GetIDsOfNames(std::u16string_view name) const {
    if (!p_) return MakeError(91, u"the object is not set");
    QcError error{};
    std::int32_t dispid = 0;
    if (p_->vtbl->GetIDsOfNames(p_, name.data(), static_cast<std::int32_t>(name.size()), &dispid, &error) != 0)
        return TakeError(error);
    return dispid;
}

Result<Variant> Object::Invoke(std::int32_t dispid, std::span<const Variant> args) const {
    if (!p_) return MakeError(91, u"the object is not set");
    std::vector<QcVariant> abiArgs;
    abiArgs.reserve(args.size());
    // The C variants borrow text from args, which must stay alive and unchanged until the call
    // returns.
    for (const Variant& a : args) abiArgs.push_back(BorrowAbi(a));
    QcVariant result{};
    QcError error{};
    if (p_->vtbl->Invoke(p_, dispid, abiArgs.data(), static_cast<std::int32_t>(abiArgs.size()), &result, &error) != 0) {
        // A result may have been partly filled before the failure, so it is cleared on this path
        // as well.
        QcVariantClear(&result);
        return TakeError(error);
    }
    QcErrorClear(&error);
    if (result.type & QC_VT_BYREF) return MakeError(ErrAutomation, u"the member returned a reference");
    // FromAbi makes its own copy of any text, so the callee's result can be freed straight
    // afterwards.
    auto value = FromAbi(result);
    QcVariantClear(&result);
    return value;
}

Result<Variant> Object::Invoke(std::u16string_view name, std::span<const Variant> args) const {
    const auto dispid = GetIDsOfNames(name);
    if (!dispid) return dispid.error();
    return Invoke(dispid.value(), args);
}

namespace {

// The identifier in quotes, then the reason.
std::u16string Explained(std::u16string_view progId, std::u16string_view separator, std::u16string_view why) {
    std::u16string text;
    // The extra 2 is for the quotation marks.
    text.reserve(progId.size() + separator.size() + why.size() + 2);
    text.append(u"\"").append(progId).append(u"\"").append(separator).append(why);
    return text;
}

Error CreateError(std::u16string_view progId, const std::string& why) {
    return MakeError(ErrCantCreateObject, Explained(progId, u" ", rt::FromUtf8(why)));
}

// Class libraries stay loaded for the life of the process: their objects and
// windows may outlive any one reference.
void* LoadLibrary(const fs::path& library, std::string& why) {
    static std::mutex lock;
    // Keeps a load and the reading of its dlerror text together when several threads create
    // objects.
    std::lock_guard guard(lock);
    // RTLD_NOW makes unresolved functions fail here, where the reason can be reported, and not in
    // a later call. RTLD_LOCAL keeps one library's symbols from resolving references in others.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* text = dlerror();
        why = "could not load its library " + library.string() + (text ? std::string(": ") + text : std::string());
    }
    return handle;
}

} // namespace

Result<Object> CreateObject(std::u16string_view progId, const Registry& registry) {
    const auto found = registry.Find(rt::ToUtf8(progId));
    if (!found) {
        const Error& e = found.error();
        // An error that is already 429 is returned as it is; wrapping it would repeat "Cannot
        // create object" in the text.
        if (e.number == ErrCantCreateObject) return e;
        return MakeError(ErrCantCreateObject, Explained(progId, u": ", e.description));
    }
    // The lookup itself succeeded, but the optional inside it is empty: the identifier has no
    // entry.
    if (!found.value()) return CreateError(progId, "is not registered (" + registry.File().string() + ")");
    const ClassEntry& entry = *found.value();

    std::error_code ec;
    // With the error code overload a path that cannot be examined counts as missing instead of
    // throwing.
    if (!fs::is_regular_file(entry.library, ec))
        return CreateError(progId, "names a library that is missing: " + entry.library.string());
    std::string why;
    void* handle = LoadLibrary(entry.library, why);
    if (!handle) return CreateError(progId, why);
    auto factory = reinterpret_cast<QcFactoryFn>(dlsym(handle, entry.factory.c_str()));
    if (!factory) return CreateError(progId, "names a factory that its library lacks: " + entry.factory);

    const QcGuid classId = entry.classId.ToAbi();
    QcObject* object = nullptr;
    QcError error{};
    // Success without an object is a failure too. If the factory left the error struct blank,
    // TakeError supplies 440, and the final text ends in "Automation error".
    if (factory(&classId, &object, &error) != 0 || !object) {
        const Error e = TakeError(error);
        if (object) object->vtbl->Release(object);
        return MakeError(ErrCantCreateObject, Explained(progId, u": ", e.description));
    }
    QcErrorClear(&error);
    // The reference handed over by the factory is adopted, so no AddRef is made here.
    return Object(object);
}

Result<Object> CreateObject(std::u16string_view progId) { return CreateObject(progId, Registry::Default()); }

} // namespace component
