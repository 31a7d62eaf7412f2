// The exported C entry points of the editor library. Every one catches all
// failures itself: nothing but a result number leaves the library.
#include <cstring>

#include "component/Abi.h"
#include "component/ClassDescription.h"
#include "component/Server.h"

extern "C" {

QC_EXPORT int32_t QuorbelCreateInstance(const QcGuid* classId, QcObject** object, QcError* error) {
    return component::ServeCreate(quorbel::QuorbelClass(), classId, object, error);
}

QC_EXPORT int32_t DllRegisterServer() {
    return component::ServeRegister(quorbel::QuorbelClass(), reinterpret_cast<const void*>(&DllRegisterServer));
}

QC_EXPORT int32_t DllUnregisterServer() {
    return component::ServeUnregister(quorbel::QuorbelClass(), reinterpret_cast<const void*>(&DllRegisterServer));
}

QC_EXPORT int32_t DllGetResource(const char* type, int32_t number, const void** data, int32_t* size) {
    if (!type || !data || !size) return component::ErrInvalidCall;
    if (std::strcmp(type, "_IID_CAXQUORBEL") != 0 || number != 1) return component::ErrFileNotFound;
    *data = quorbel::kIidCAxQuorbelResource.data();
    *size = static_cast<int32_t>(quorbel::kIidCAxQuorbelResource.size());
    return 0;
}
}
