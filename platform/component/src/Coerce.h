#pragma once
// Conversion of an argument to its declared type, as late binding does it:
// numbers round half to even, a value out of range is error 6, a text that
// is no number (or no truth word, for a Boolean) error 13.
#include "component/Error.h"
#include "component/Variant.h"

namespace component {

Result<Variant> ChangeType(const Variant& value, VarType to);

} // namespace component
