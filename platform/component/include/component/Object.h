#pragma once
// The client side: creation by programmatic identifier and late-bound calls.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>

#include "component/Abi.h"
#include "component/Error.h"
#include "component/Registry.h"
#include "component/Variant.h"

namespace component {

// A reference to an automation object of a class library.
class Object {
public:
    Object() = default;
    // Takes over one reference.
    explicit Object(QcObject* adopted) : p_(adopted) {}
    Object(const Object& o);
    Object(Object&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    Object& operator=(Object o) noexcept;
    ~Object();

    explicit operator bool() const { return p_ != nullptr; }

    Result<std::int32_t> GetIDsOfNames(std::u16string_view name) const;
    // Arguments in declaration order; by-reference variants are written back.
    Result<Variant> Invoke(std::int32_t dispid, std::span<const Variant> args) const;
    Result<Variant> Invoke(std::int32_t dispid, std::initializer_list<Variant> args) const {
        return Invoke(dispid, std::span<const Variant>(args.begin(), args.size()));
    }
    // Looks the member up by name, then invokes it.
    Result<Variant> Invoke(std::u16string_view name, std::span<const Variant> args) const;
    Result<Variant> Invoke(std::u16string_view name, std::initializer_list<Variant> args) const {
        return Invoke(name, std::span<const Variant>(args.begin(), args.size()));
    }

private:
    QcObject* p_ = nullptr;
};

// Loads the library registered for progId and creates an instance through
// its factory. Every failure is error 429 with a text saying why.
Result<Object> CreateObject(std::u16string_view progId, const Registry& registry);
Result<Object> CreateObject(std::u16string_view progId);

} // namespace component
