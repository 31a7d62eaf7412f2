/*
 * Turns a result code of the device library into the cause of a failure, worded without a capital
 * or full stop so that it can end a longer message. The folder matters for a damaged table alone,
 * where the text names both files to remove.
 */
#include "model/StelvarCauses.h"

#include "model/Paths.h"
#include "stelvar/Stelvar.h"

namespace model {

std::u16string DeviceLibraryCause(std::int32_t result, std::u16string_view folder) {
    switch (result) {
        // Success has no cause: the empty text sets it apart from the other results, which all
        // give words.
        case STELVAR_OK:
            return {};
        case STELVAR_IN_USE:
            return u"the name or ID is in use";
        case STELVAR_E_ARGUMENT:
        case STELVAR_E_ARRAY:
            return u"the device library refused the call";
        case STELVAR_E_NAME:
            return u"the name cannot be a file name";
        case STELVAR_E_NOT_FOUND:
            return u"the folder or the device file is missing";
        case STELVAR_E_READ:
            return u"the device file cannot be read";
        case STELVAR_E_DAMAGED:
            return u"the device file is damaged";
        case STELVAR_E_FOREIGN:
            return u"the file is no device file of this family";
        case STELVAR_E_FUTURE:
            return u"the device file was written by a newer version";
        case STELVAR_E_WRITE:
            return u"the folder is full or cannot be written";
        // For the folder "/lib" the text names /lib/StelvarLibrary.json and
        // /lib/StelvarLibrary.journal. JoinPath adds the slash, so the folder may come with or
        // without one.
        case STELVAR_E_TABLE:
            return u"the library table " + JoinPath(folder, u"StelvarLibrary.json") + u" or its journal " +
                   JoinPath(folder, u"StelvarLibrary.journal") +
                   u" is damaged (removing both is safe: they are built again)";
        case STELVAR_E_NOT_LOADED:
            return u"the device was never loaded";
        case STELVAR_E_RECORD:
            return u"a parameter has more than 256 steps";
        case STELVAR_E_MEMORY:
            return u"there is not enough memory";
        // Also takes codes that have no case here, so that an unknown result still yields a
        // message.
        default:
            return u"the device library failed unexpectedly";
    }
}

} // namespace model
