#pragma once
// Conversions between the C variants of the boundary and Variant.
#include <string>
#include <string_view>

#include "component/Abi.h"
#include "component/Error.h"
#include "component/Variant.h"

namespace component {

// A C text holding a malloc'd copy of s; throws bad_alloc when memory runs out.
QcText CopyText(std::u16string_view s);
std::u16string_view ViewText(const QcText& t);

// Borrowing form for arguments: a text points at the variant's own characters.
QcVariant BorrowAbi(const Variant& v);
// Owning form for results: a text is copied with malloc.
QcVariant CopyToAbi(const Variant& v);
// Reads a C variant; a reference stays a reference to the same variable.
// An unknown type is error 13.
Result<Variant> FromAbi(const QcVariant& v);

Error TakeError(QcError& e); // clears e

} // namespace component
