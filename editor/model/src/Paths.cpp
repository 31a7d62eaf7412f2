/*
 * Joins one checked component to a base, adding a slash if a non-empty base lacks one: "/a" and
 * "b" give "/a/b".
 */
#include "model/Paths.h"

#include "runtime/Paths.h"
#include "runtime/RuntimeError.h"

namespace model {

std::u16string JoinPath(std::u16string_view base, std::u16string_view component) {
    if (!rt::IsPathComponent(component)) rt::Raise(rt::ErrBadFileName);
    std::u16string path(base);
    if (!path.empty() && path.back() != u'/') path += u'/';
    path += component;
    return path;
}

} // namespace model
