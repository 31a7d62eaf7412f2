#include "model/Paths.h"

#include "runtime/RuntimeError.h"

namespace model {

bool IsSafeComponent(std::u16string_view name) {
    if (name.empty() || name == u"." || name == u"..") return false;
    for (char16_t c : name) {
        if (c < 0x20 || c == 0x7F || c == u'/' || c == u'\\') return false;
    }
    return true;
}

std::u16string JoinPath(std::u16string_view base, std::u16string_view component) {
    if (!IsSafeComponent(component)) rt::Raise(rt::ErrBadFileName);
    std::u16string path(base);
    if (!path.empty() && path.back() != u'/') path += u'/';
    path += component;
    return path;
}

} // namespace model
