/*
 * Converts a variant to a requested type. ChangeType first replaces a reference by its value, then
 * Convert picks the route: numeric targets mostly go through AsNumber, text through AsText.
 * Failures inside are raised as runtime errors and turned into an Error at the outer edge.
 */
#include "Coerce.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "runtime/Convert.h"
#include "runtime/RuntimeError.h"

namespace component {
namespace {

double AsNumber(const Variant& v) {
    switch (v.Type()) {
        case VarType::Empty:
            return 0;
        case VarType::I4:
            return v.I4();
        case VarType::Bool:
            // True counts as -1, not 1, so a Boolean converted to I4 or R8 gives -1.
            return v.BoolWord();
        case VarType::R4:
            return v.R4();
        case VarType::R8:
            return v.R8();
        case VarType::Text:
            return rt::CDbl(v.Text());
        default:
            rt::Raise(rt::ErrTypeMismatch);
    }
}

std::u16string AsText(const Variant& v) {
    switch (v.Type()) {
        case VarType::Empty:
            return {};
        case VarType::I4:
            return rt::CStr(static_cast<long long>(v.I4()));
        case VarType::Bool:
            return v.Bool() ? u"True" : u"False";
        case VarType::R4: {
            // The shortest text that reads back as the same single, not its double expansion.
            char buf[32];
            // The single 0.1 prints as "0.1" and is read back as the double 0.1. Widening it
            // directly would bring out digits such as 0.10000000149.
            const auto end = std::to_chars(buf, buf + sizeof buf, v.R4()).ptr;
            double d = 0;
            std::from_chars(buf, end, d);
            return rt::CStr(d);
        }
        case VarType::R8:
            return rt::CStr(v.R8());
        case VarType::Text:
            return v.Text();
        default:
            rt::Raise(rt::ErrTypeMismatch);
    }
}

Variant Convert(const Variant& v, VarType to) {
    // A value already of the target type passes unchanged, which also lets Empty convert to Empty.
    if (v.Type() == to) return v;
    switch (to) {
        case VarType::I4:
            return Variant(v.Type() == VarType::Text ? rt::CLng(v.Text()) : rt::CLng(AsNumber(v)));
        case VarType::Bool:
            if (v.Type() == VarType::Text) return Variant(rt::CBool(v.Text()));
            return Variant(AsNumber(v) != 0);
        case VarType::R4: {
            const double d = AsNumber(v);
            // A finite 1e39 is too large for a single and raises overflow. Infinities and NaN skip
            // the test and are carried over as they are.
            if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) rt::Raise(rt::ErrOverflow);
            return Variant(static_cast<float>(d));
        }
        case VarType::R8:
            return Variant(AsNumber(v));
        case VarType::Text:
            return Variant(AsText(v));
        default:
            rt::Raise(rt::ErrTypeMismatch);
    }
}

} // namespace

Result<Variant> ChangeType(const Variant& value, VarType to) {
    try {
        return Convert(value.Deref(), to);
    } catch (const rt::RuntimeError& e) {
        return Error{e.Number(), e.Description()};
    }
}

} // namespace component
