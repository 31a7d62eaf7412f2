/* The 32-bit tokens that stand for pointers in the ZIP engine's command records.
 *
 * The records hold 32-bit pointer fields; a pointer of this platform does not
 * fit, so a caller registers what a field points to and stores the token. The
 * engine resolves each token to the address and the extent registered with it
 * and never reads or writes beyond that extent. Tokens live in one table for
 * the whole process; 0 is never a live token. Freeing a token makes it stale:
 * a stale token resolves to nothing, even after its slot is reused. */
#ifndef ZIPENGINE_ZIPTOKENS_H
#define ZIPENGINE_ZIPTOKENS_H

#include <stdint.h>

#include "zipengine/ZipStatus.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZIPTOKEN_API __attribute__((visibility("default")))

/* What a token stands for; a token resolves only as the kind it was made as. */
#define ZIPTOKEN_TEXT 1   /* a NUL-terminated text, read only; the extent holds its NUL */
#define ZIPTOKEN_BUFFER 2 /* bytes the engine may write, the whole extent */
#define ZIPTOKEN_OBJECT 3 /* a value handed back to a status callback unread */
#define ZIPTOKEN_PROC 4   /* a status callback */

/* A token for data of size bytes (kind TEXT, BUFFER or OBJECT); 0 when the
 * table is full or the kind is unknown. */
ZIPTOKEN_API uint32_t ZipTokenNew(int32_t kind, void* data, uint32_t size);
/* A token for a status callback; 0 when the table is full or proc is null. */
ZIPTOKEN_API uint32_t ZipTokenNewProc(ZipStatusProc proc);
/* 1 and the address and extent of a live token of that kind; 0 (data null,
 * size 0) for 0, a stale token or another kind. */
ZIPTOKEN_API int32_t ZipTokenGet(uint32_t token, int32_t kind, void** data, uint32_t* size);
/* The callback of a live PROC token, else null. */
ZIPTOKEN_API ZipStatusProc ZipTokenGetProc(uint32_t token);
/* Frees a live token; anything else is ignored. */
ZIPTOKEN_API void ZipTokenFree(uint32_t token);
/* How many tokens are live (for tests of their lifetime). */
ZIPTOKEN_API uint32_t ZipTokenLiveCount(void);

#ifdef __cplusplus
}
#endif

#endif
