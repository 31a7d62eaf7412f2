/* The ZIP engine: two libraries, libdzip.so with the entry point dzip
 * (packing) and libdunzip.so with dunzip (unpacking and item information).
 *
 * Each entry point takes one command record (little-endian, no padding, the
 * exact layouts below), calls the status callback named in it while it works,
 * stops when that returns nonzero, and returns 0 on success or one of the
 * ZIPENGINE_E_* codes. Pointer fields hold 32-bit tokens (ZipTokens.h); a
 * field of 0 is empty. Texts are single-byte Windows-1252, NUL-terminated;
 * the file system sees them as UTF-8. Paths use "/" ("\" counts as one too).
 *
 * Status texts, through the first callback (the second is not used):
 * - "Item N of M" before each item (N from 1), value: the item's size;
 * - packing: then the item's name as stored in the archive;
 * - packing: "Link refused: NAME" for a symbolic link that would be packed or
 *   walked (links are never followed), before the command fails with
 *   ZIPENGINE_E_NAME and writes nothing;
 * - unpacking to a folder: "Unpacked: NAME" once the file stands whole under
 *   its name (never for a file that failed or was stopped).
 * Sizes above 2147483647 bytes are reported as 2147483647. An item whose data
 * comes to more or less than its declared size fails with ZIPENGINE_E_CHECKSUM;
 * reading stops one byte past that size, and nothing past it is written. */
#ifndef ZIPENGINE_ZIPENGINE_H
#define ZIPENGINE_ZIPENGINE_H

#include <stddef.h>
#include <stdint.h>

#include "zipengine/ZipStatus.h"

#ifdef __cplusplus
extern "C" {
#define ZIPENGINE_STATIC_ASSERT(c, m) static_assert(c, m)
#else
#define ZIPENGINE_STATIC_ASSERT(c, m) _Static_assert(c, m)
#endif

#define ZIPENGINE_API __attribute__((visibility("default")))

/* Results. */
#define ZIPENGINE_OK 0
#define ZIPENGINE_E_ARGUMENT 1 /* bad record: size, function code, a token that does not resolve */
#define ZIPENGINE_E_OPEN 2     /* the archive cannot be opened, or is no ZIP archive */
#define ZIPENGINE_E_NOTHING 3  /* no file or item matches the pattern, or no such index */
#define ZIPENGINE_E_READ 4     /* a file or an item cannot be read (also an encrypted item) */
#define ZIPENGINE_E_WRITE 5    /* the archive or an unpacked file cannot be written */
#define ZIPENGINE_E_STOPPED 6  /* the status callback asked to stop */
#define ZIPENGINE_E_NAME                                                                          \
    7                          /* an item name that would leave the destination folder, or a link \
                                  (in an archive, or among the files to pack) */
#define ZIPENGINE_E_CHECKSUM 8 /* an item's data does not match its checksum or its size */
#define ZIPENGINE_E_BUFFER 9   /* the item does not fit the memory buffer */
#define ZIPENGINE_E_MEMORY 10  /* out of memory */
#define ZIPENGINE_E_INTERNAL 11

/* Function codes. */
#define ZIPENGINE_PACK 4       /* dzip */
#define ZIPENGINE_ITEM_INFO 7  /* dunzip: fill an ItemInfo record */
#define ZIPENGINE_UNPACK 8     /* dunzip: unpack items to a folder */
#define ZIPENGINE_UNPACK_MEM 9 /* dunzip: unpack one item into a buffer */

#pragma pack(push, 1)

/* dzip's command: 220 bytes. */
typedef struct ZipCmd {
    uint32_t size;        /* 0: 220 */
    uint32_t function;    /* 4: ZIPENGINE_PACK */
    uint32_t archive;     /* 8: text, the archive's full path */
    uint32_t items;       /* 12: text, what to pack: a file, a folder (its files), or a pattern
                             ("*", "?", any letter case) in the last component; may stand in
                             double quotes. Names starting with "." match only a pattern that
                             does. Items are named relative to the pattern's folder. */
    uint32_t status;      /* 16: proc */
    uint32_t statusUser;  /* 20: object */
    uint32_t status2;     /* 24: proc */
    uint32_t status2User; /* 28: object */
    uint32_t zero32;
    int32_t recurse;  /* 36: nonzero: also the matching files of every subfolder */
    uint32_t level;   /* 40: 5; deflate level 0..9 (other values: 6) */
    uint32_t fixed44; /* 44: 1 */
    uint32_t zero48[2];
    uint32_t fixed56; /* 56: 1 */
    uint32_t zero60[2];
    int32_t storeOnly; /* 68: nonzero: store the files without compressing them */
    uint32_t zero72[3];
    uint32_t fixed84; /* 84: 1 */
    uint32_t comment; /* 88: text, the archive comment */
    uint32_t zero92[7];
    uint32_t fixed120; /* 120: 1 */
    uint32_t zero124[8];
    uint16_t zero156;
    uint16_t fixed158; /* 158: 0x4003 */
    uint32_t zero160[7];
    uint32_t fixed188; /* 188: 1 */
    uint32_t zero192[7];
} ZipCmd;

/* dunzip's command: 170 bytes, unaligned after offset 108. */
typedef struct UnzipCmd {
    uint32_t size;     /* 0: 170 */
    uint32_t function; /* 4: ZIPENGINE_UNPACK, _ITEM_INFO or _UNPACK_MEM */
    uint32_t archive;  /* 8: text, the archive's full path */
    uint32_t zero12;
    uint32_t items;  /* 16: text, UNPACK: the items whose names match (letters in any
                        case, "*" also across "/"); 0 or empty: all */
    int32_t index;   /* 20: ITEM_INFO, UNPACK_MEM: the item's index from 0 */
    uint32_t folder; /* 24: text, UNPACK: the destination folder (made when missing) */
    uint32_t zero28[2];
    uint32_t fixed36; /* 36: 1 */
    uint32_t fixed40; /* 40: 1 */
    uint32_t zero44[2];
    int32_t overwrite; /* 52: UNPACK: nonzero replaces existing files; 0 keeps them and
                          skips those items */
    uint32_t zero56;
    uint32_t status;      /* 60: proc */
    uint32_t statusUser;  /* 64: object */
    uint32_t status2;     /* 68: proc */
    uint32_t status2User; /* 72: object */
    uint32_t zero76[8];
    uint16_t fixed108; /* 108: 0x4002 */
    uint32_t zero110[5];
    uint32_t buffer;     /* 130: buffer, UNPACK_MEM: receives the item's bytes */
    uint32_t bufferSize; /* 134: its size; the item must fit, the rest is left alone */
    uint32_t zero138;
    uint32_t info; /* 142: buffer, ITEM_INFO: the ItemInfo record to fill */
    uint32_t zero146[6];
} UnzipCmd;

/* Filled by ITEM_INFO: 2150 bytes; size is set by the caller. */
#define ZIPENGINE_NAME_CAPACITY 2080
typedef struct ItemInfo {
    uint32_t size;                      /* 0: 2150 */
    int32_t index;                      /* 4 */
    uint32_t itemSize;                  /* 8: uncompressed size, at most 2147483647 */
    uint32_t packedSize;                /* 12: at most 2147483647 */
    uint32_t crc;                       /* 16 */
    uint16_t method;                    /* 20: 0 stored, 8 deflated, ... */
    uint16_t flags;                     /* 22: ZIPENGINE_ITEM_* */
    int64_t modified;                   /* 24: seconds since 1970 */
    uint8_t reserved[38];               /* 32 */
    char name[ZIPENGINE_NAME_CAPACITY]; /* 70: NUL-terminated */
} ItemInfo;
#define ZIPENGINE_ITEM_FOLDER 1
#define ZIPENGINE_ITEM_ENCRYPTED 2
#define ZIPENGINE_ITEM_LINK 4

#pragma pack(pop)

ZIPENGINE_STATIC_ASSERT(sizeof(ZipCmd) == 220, "ZipCmd size");
ZIPENGINE_STATIC_ASSERT(offsetof(ZipCmd, archive) == 8 && offsetof(ZipCmd, items) == 12, "ZipCmd paths");
ZIPENGINE_STATIC_ASSERT(offsetof(ZipCmd, status) == 16 && offsetof(ZipCmd, statusUser) == 20 &&
                            offsetof(ZipCmd, status2) == 24 && offsetof(ZipCmd, status2User) == 28,
                        "ZipCmd callbacks");
ZIPENGINE_STATIC_ASSERT(offsetof(ZipCmd, recurse) == 36 && offsetof(ZipCmd, level) == 40 &&
                            offsetof(ZipCmd, fixed44) == 44 && offsetof(ZipCmd, fixed56) == 56 &&
                            offsetof(ZipCmd, storeOnly) == 68 && offsetof(ZipCmd, fixed84) == 84,
                        "ZipCmd options");
ZIPENGINE_STATIC_ASSERT(offsetof(ZipCmd, comment) == 88 && offsetof(ZipCmd, fixed120) == 120 &&
                            offsetof(ZipCmd, zero156) == 156 && offsetof(ZipCmd, fixed158) == 158 &&
                            offsetof(ZipCmd, fixed188) == 188,
                        "ZipCmd tail");
ZIPENGINE_STATIC_ASSERT(sizeof(UnzipCmd) == 170, "UnzipCmd size");
ZIPENGINE_STATIC_ASSERT(offsetof(UnzipCmd, archive) == 8 && offsetof(UnzipCmd, items) == 16 &&
                            offsetof(UnzipCmd, index) == 20 && offsetof(UnzipCmd, folder) == 24,
                        "UnzipCmd arguments");
ZIPENGINE_STATIC_ASSERT(offsetof(UnzipCmd, fixed36) == 36 && offsetof(UnzipCmd, fixed40) == 40 &&
                            offsetof(UnzipCmd, overwrite) == 52,
                        "UnzipCmd options");
ZIPENGINE_STATIC_ASSERT(offsetof(UnzipCmd, status) == 60 && offsetof(UnzipCmd, statusUser) == 64 &&
                            offsetof(UnzipCmd, status2) == 68 && offsetof(UnzipCmd, status2User) == 72,
                        "UnzipCmd callbacks");
ZIPENGINE_STATIC_ASSERT(offsetof(UnzipCmd, fixed108) == 108 && offsetof(UnzipCmd, zero110) == 110 &&
                            offsetof(UnzipCmd, buffer) == 130 && offsetof(UnzipCmd, bufferSize) == 134 &&
                            offsetof(UnzipCmd, zero138) == 138 && offsetof(UnzipCmd, info) == 142,
                        "UnzipCmd tail");
ZIPENGINE_STATIC_ASSERT(sizeof(ItemInfo) == 2150 && offsetof(ItemInfo, itemSize) == 8 && offsetof(ItemInfo, name) == 70,
                        "ItemInfo layout");

#ifndef ZIPENGINE_NO_PROTOTYPES
ZIPENGINE_API int32_t dzip(ZipCmd* cmd);
ZIPENGINE_API int32_t dunzip(UnzipCmd* cmd);
#endif

#ifdef __cplusplus
}
#endif

#endif
