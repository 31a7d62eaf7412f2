/*
 * Builds the exception that carries a run-time error number, its description and a UTF-8 text made
 * of both. Raise is the short way to throw it, with the standard description or one of the
 * caller's own.
 */
#include "runtime/RuntimeError.h"

#include <utility>

#include "runtime/Text.h"

namespace rt {

// The default text covers every number without a case here, so a lookup never fails or comes back
// empty.
std::u16string StandardDescription(int number) {
    switch (number) {
        case ErrInvalidCall:
            return u"Invalid procedure call or argument";
        case ErrOverflow:
            return u"Overflow";
        case ErrOutOfMemory:
            return u"Out of memory";
        case ErrSubscript:
            return u"Subscript out of range";
        case ErrDivisionByZero:
            return u"Division by zero";
        case ErrTypeMismatch:
            return u"Type mismatch";
        case ErrBadFileName:
            return u"Bad file name or number";
        case ErrFileNotFound:
            return u"File not found";
        case ErrFileExists:
            return u"File already exists";
        case ErrPermissionDenied:
            return u"Permission denied";
        case ErrPathFileAccess:
            return u"Path/File access error";
        case ErrPathNotFound:
            return u"Path not found";
        case ErrObjectNotSet:
            return u"Object variable or With block variable not set";
        default:
            return u"Application-defined or object-defined error";
    }
}

// Passes an empty description on purpose: the other constructor replaces it with the standard
// text.
RuntimeError::RuntimeError(int number) : RuntimeError(number, std::u16string()) {}

// An empty description takes the standard text of the number, as raising an
// error without a description does in the language.
RuntimeError::RuntimeError(int number, std::u16string description)
    : number_(number),
      description_(description.empty() ? StandardDescription(number) : std::move(description)),
      what_(std::to_string(number) + ": " + ToUtf8(description_)) {}

RuntimeError::~RuntimeError() = default;

// Never returns, so callers can put it after a failed check and rely on the condition from there
// on.
void Raise(int number) { throw RuntimeError(number); }

// An empty description still ends up as the standard text.
void Raise(int number, std::u16string description) { throw RuntimeError(number, std::move(description)); }

} // namespace rt
