/* Stelvar: the device input/output library of the Quorbel editor.
 *
 * Reads and writes device files and the library table (formats in
 * stelvar/FORMAT.md) and fills the editor's device records in place.
 *
 * Conventions of every entry point:
 * - Texts are single-byte Windows-1252 strings ending in NUL. Stelvar reads
 *   them only up to their first NUL and never changes them.
 * - A family or file type byte arrives in a 32-bit slot: only its low byte
 *   counts (0 Talvek, 1 Orvalis). A 16-bit index arrives sign-extended.
 * - Device arrays are passed as a pointer to the array's 32-bit reference: a
 *   one-dimensional array of 9552-byte device records. Records are read and
 *   filled through the automation functions (oleauto.h), never beyond the
 *   bounds of an array, whatever a file holds.
 * - Results are the STELVAR_* codes below; 0 is success.
 * - The load-progress callback runs on the calling thread, inside the call,
 *   once per record handled.
 * - No entry point keeps a reference to its arguments after it returns. */
#ifndef STELVAR_STELVAR_H
#define STELVAR_STELVAR_H

#include <stdint.h>

#include "automation/oleauto.h"

#ifdef __cplusplus
extern "C" {
#endif

#define STELVAR_API __attribute__((visibility("default")))

/* Results. */
#define STELVAR_OK 0
#define STELVAR_IN_USE 1     /* CheckNameExist / CheckIdExist: taken */
#define STELVAR_E_ARGUMENT 2 /* null text, unknown family or file type, bad length or index */
#define STELVAR_E_ARRAY                                                                      \
    3                         /* not a live array of the expected element size, or a damaged \
                                 text or step-list reference inside a record */
#define STELVAR_E_NAME 4      /* a device name that is not one path component */
#define STELVAR_E_NOT_FOUND 5 /* folder or device entry missing */
#define STELVAR_E_READ 6      /* the file could not be read, or is too large */
#define STELVAR_E_DAMAGED                                                                  \
    7                           /* not well-formed, truncated, wrong types, numbers out of \
                                   range, more entries than the record holds */
#define STELVAR_E_FOREIGN 8     /* not a Stelvar file of the expected kind or family */
#define STELVAR_E_FUTURE 9      /* written by a newer format version */
#define STELVAR_E_WRITE 10      /* the file could not be written; the old file is whole */
#define STELVAR_E_TABLE 11      /* the library table is damaged, foreign or newer */
#define STELVAR_E_NOT_LOADED 12 /* WriteDevice of a record listed but never loaded */
#define STELVAR_E_RECORD 13     /* the record cannot be stored as it is (more than 256 steps) */
#define STELVAR_E_MEMORY 14     /* out of memory */
#define STELVAR_E_INTERNAL 15   /* unexpected failure */

/* Families and file types. */
#define STELVAR_TALVEK 0
#define STELVAR_ORVALIS 1

/* Progress: index of the record just handled (0-based position in the
 * array, or the index argument of LoadSingleDevice); failed is nonzero when
 * that record could not be loaded. */
typedef void (*StelvarStatusFunc)(int32_t index, int16_t failed);

typedef int32_t (*StelvarSetLoadStatusFuncFn)(StelvarStatusFunc func);
typedef int32_t (*StelvarLoadDeviceListFn)(char* path, int32_t family, SAFEARRAY* devices);
typedef int32_t (*StelvarLoadDeviceFn)(char* path1, char* path2, int32_t family, SAFEARRAY* devices);
typedef int32_t (*StelvarLoadSingleDeviceFn)(char* libraryFolder, char* workFolder, char* name, int32_t family,
                                             SAFEARRAY* devices, int32_t index);
typedef int32_t (*StelvarWriteDeviceFn)(int32_t path1Len, char* path1, char* path2, int32_t fileType,
                                        SAFEARRAY* devices);
typedef int32_t (*StelvarSendDeviceToRtFn)(int32_t addToExisting, char* libraryFolder, SAFEARRAY* ids);
typedef int32_t (*StelvarCheckNameExistFn)(char* folder, char* name);
typedef int32_t (*StelvarCheckIdExistFn)(char* folder, int32_t id, char* name);
typedef int32_t (*StelvarDeleteDeviceFromTableFn)(char* folder, char* name);
typedef uint8_t (*StelvarConvertTalvekToOrvalisIdFn)(int32_t type);

/* Callers that bind the entry points at run time define STELVAR_NO_PROTOTYPES
 * and use the pointer types above only. */
#ifndef STELVAR_NO_PROTOTYPES

/* Registers the progress callback (null: none). Always 0. */
STELVAR_API int32_t SetLoadStatusFunc(StelvarStatusFunc func);

/* Fills the header (Id, FamilyId) of every record from the device entry named
 * by the record's Name in the folder of path (the text before its last "/";
 * the editor passes the folder joined with a listed entry). Nothing else of a
 * record changes, so a record listed as not loaded stays so. A record that
 * fails is left as it was and reported through the callback; the result is
 * then the code of the first failure. */
STELVAR_API int32_t LoadDeviceList(char* path, int32_t family, SAFEARRAY* devices);

/* Loads every record whole from the device entry named by its Name in the
 * folder of path1 (as above). path2 is not used. Result: 0, or the code of the
 * first record that failed (each failure is reported through the callback). */
STELVAR_API int32_t LoadDevice(char* path1, char* path2, int32_t family, SAFEARRAY* devices);

/* Loads the device entry name of libraryFolder whole into devices(index) and
 * sets its Name to name. workFolder is not used. On failure the record keeps
 * its contents except Name. */
STELVAR_API int32_t LoadSingleDevice(char* libraryFolder, char* workFolder, char* name, int32_t family,
                                     SAFEARRAY* devices, int32_t index);

/* Writes the first record of devices as the device entry path1 (the target
 * folder joined with the device's Name; path1Len characters of it count) in
 * the file type given, atomically, and records it in that folder's library
 * table. Used parameter slots and used wheel slots are stored packed to the
 * front. A record listed but never loaded is refused, unless it is written
 * back where it was listed from (its entry is there, and path2, the device
 * folder, lies in the same folder or the entry's header is the record's):
 * then nothing is written and the result is 0. */
STELVAR_API int32_t WriteDevice(int32_t path1Len, char* path1, char* path2, int32_t fileType, SAFEARRAY* devices);

/* Checks each device ID of ids (an array of 32-bit integers) against the
 * library of libraryFolder, writes what it would send into the send file of
 * that folder and returns how many IDs are not in the library. A failure
 * returns the number of IDs (at least 1): nothing was sent. */
STELVAR_API int32_t SendDeviceToRt(int32_t addToExisting, char* libraryFolder, SAFEARRAY* ids);

/* STELVAR_IN_USE when the library of folder holds a device whose name equals
 * name regardless of letter case; 0 when free (also when the folder does not
 * exist); another code when the check could not be made (also nonzero, so
 * callers treat the name as taken). */
STELVAR_API int32_t CheckNameExist(char* folder, char* name);

/* STELVAR_IN_USE when a device of the library other than the one named name
 * (compared regardless of letter case) has the ID; 0 when free (also when the
 * folder does not exist); another code when the check could not be made. */
STELVAR_API int32_t CheckIdExist(char* folder, int32_t id, char* name);

/* Removes the device named name (regardless of letter case) from the library
 * table of folder. An unknown name changes nothing. */
STELVAR_API int32_t DeleteDeviceFromTable(char* folder, char* name);

/* The Orvalis type number of a parameter type (used in step icon names):
 * 0..50 stay, 51..68 become 52..69 (51 is the control channel's), 128..196
 * are 0..68 with the instance bit, 255 and every other value give 255. */
STELVAR_API uint8_t ConvertTalvekToOrvalisId(int32_t type);

#endif /* STELVAR_NO_PROTOTYPES */

#ifdef __cplusplus
}
#endif

#endif
