#pragma once
// The class-library side: what a library's exported entry points call. Each
// helper catches every failure and reports it through its result.
#include <cstdint>

#include "component/Abi.h"
#include "component/ClassInfo.h"
#include "component/Error.h"

namespace component {

// The factory: creates an instance of info's class when classId names it.
std::int32_t ServeCreate(const ClassInfo& info, const QcGuid* classId, QcObject** object, QcError* error) noexcept;

// Writes or removes the default registry's entry for info's class, naming
// the library that holds addressInLibrary (found from the loaded image).
std::int32_t ServeRegister(const ClassInfo& info, const void* addressInLibrary) noexcept;
std::int32_t ServeUnregister(const ClassInfo& info, const void* addressInLibrary) noexcept;

// Fills a C error from an error value (the text copied with malloc).
void FillError(QcError* out, const Error& e) noexcept;

} // namespace component
