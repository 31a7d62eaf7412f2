/* The status callback of the ZIP engine's command records. */
#ifndef ZIPENGINE_ZIPSTATUS_H
#define ZIPENGINE_ZIPSTATUS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Called on the caller's thread while the engine works: text is a status text
 * (single-byte Windows-1252, NUL-terminated, valid during the call), value its
 * number, user what the record's user-value field resolves to (null for 0).
 * A nonzero return asks the engine to stop. */
typedef int32_t (*ZipStatusProc)(const char* text, int32_t value, void* user);

#ifdef __cplusplus
}
#endif

#endif
