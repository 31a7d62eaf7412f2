#pragma once
// The run-time failure of the editor: a number and a description, thrown as
// one exception type and caught by the trap helper (Trap.h).
#include <exception>
#include <string>

namespace rt {

enum ErrNo : int {
    ErrInvalidCall = 5,
    ErrOverflow = 6,
    ErrOutOfMemory = 7,
    ErrSubscript = 9,
    ErrDivisionByZero = 11,
    ErrTypeMismatch = 13,
    ErrBadFileName = 52,
    ErrFileNotFound = 53,
    ErrFileExists = 58,
    ErrPermissionDenied = 70,
    ErrPathFileAccess = 75,
    ErrPathNotFound = 76,
    ErrObjectNotSet = 91,
};

// The usual text of a standard error number ("Overflow", "Subscript out of range", ...).
std::u16string StandardDescription(int number);

class RuntimeError : public std::exception {
public:
    explicit RuntimeError(int number);
    RuntimeError(int number, std::u16string description);
    ~RuntimeError() override;

    int Number() const noexcept { return number_; }
    const std::u16string& Description() const noexcept { return description_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    int number_;
    std::u16string description_;
    std::string what_;
};

[[noreturn]] void Raise(int number);
[[noreturn]] void Raise(int number, std::u16string description);

} // namespace rt
