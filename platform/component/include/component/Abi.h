/* The binary boundary between a client and a class library: plain C types
 * only, so no C++ object and no exception ever crosses it.
 *
 * Ownership: arguments belong to the caller; a result and an error text
 * belong to the caller once the call returns, allocated with malloc (one C
 * library serves the whole process) and released with QcVariantClear and
 * QcErrorClear. A by-reference argument points at the caller's own storage
 * of its base type: int32_t, int16_t (Boolean, -1/0), float or double. */
#ifndef COMPONENT_ABI_H
#define COMPONENT_ABI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
typedef char16_t QcChar;
#else
typedef uint16_t QcChar;
#endif

#define QC_EXPORT __attribute__((visibility("default")))

typedef struct QcGuid {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
} QcGuid;

enum QcVarType {
    QC_VT_EMPTY = 0,
    QC_VT_MISSING = 1, /* an omitted optional argument */
    QC_VT_I4 = 2,
    QC_VT_BOOL = 3, /* -1 true, 0 false */
    QC_VT_R4 = 4,
    QC_VT_R8 = 5,
    QC_VT_TEXT = 6
};
#define QC_VT_BYREF 0x4000

typedef struct QcText {
    QcChar* data; /* malloc'd, not terminated; null when empty */
    int32_t length;
} QcText;

typedef struct QcVariant {
    int32_t type; /* a QcVarType, with QC_VT_BYREF for references */
    union {
        int32_t i4;
        int16_t boolean;
        float r4;
        double r8;
        QcText text;
        void* ref;
    } u;
} QcVariant;

typedef struct QcError {
    int32_t number;
    QcText description;
} QcError;

typedef struct QcObject QcObject;

/* Every call returns 0 on success, else the error number, with error filled. */
typedef struct QcObjectVtbl {
    uint32_t (*AddRef)(QcObject* self);
    uint32_t (*Release)(QcObject* self);
    int32_t (*GetIDsOfNames)(QcObject* self, const QcChar* name, int32_t length, int32_t* dispid, QcError* error);
    /* args in declaration order, first argument first. */
    int32_t (*Invoke)(QcObject* self, int32_t dispid, const QcVariant* args, int32_t argCount, QcVariant* result,
                      QcError* error);
} QcObjectVtbl;

struct QcObject {
    const QcObjectVtbl* vtbl;
};

/* The factory a registry entry names: creates an instance of classId. */
typedef int32_t (*QcFactoryFn)(const QcGuid* classId, QcObject** object, QcError* error);

/* Self-registration of a class library: 0 on success. */
typedef int32_t (*QcRegisterFn)(void);
#define QC_REGISTER_SERVER "DllRegisterServer"
#define QC_UNREGISTER_SERVER "DllUnregisterServer"

/* A named resource of a class library: 0 and its bytes, or an error number. */
typedef int32_t (*QcGetResourceFn)(const char* type, int32_t number, const void** data, int32_t* size);
#define QC_GET_RESOURCE "DllGetResource"

void QcVariantClear(QcVariant* v);
void QcErrorClear(QcError* e);

#ifdef __cplusplus
}
#endif

#endif
