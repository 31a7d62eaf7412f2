#pragma once
// A failed call of the component layer: the platform's error number and text.
// Failures come back as values; nothing is thrown across a library boundary.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace component {

enum ErrorNumber : std::int32_t {
    ErrInvalidCall = 5,
    ErrOverflow = 6,
    ErrTypeMismatch = 13,
    ErrFileNotFound = 53,
    ErrCantCreateObject = 429,
    ErrAutomation = 440,
    ErrNotOptional = 449,
    ErrWrongArgumentCount = 450,
    ErrUnknownMember = 438,
};

struct Error {
    std::int32_t number = 0;
    std::u16string description;
};

// The usual text of the numbers above.
std::u16string DescriptionOf(std::int32_t number);
Error MakeError(std::int32_t number, std::u16string detail = {});

// A value or the error that prevented it.
template <class T>
class Result {
public:
    Result(T value) : v_(std::move(value)) {}
    Result(Error error) : v_(std::move(error)) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    // Reading the value of a failed result raises the carried error.
    T& value() & {
        RaiseIfFailed();
        return std::get<0>(v_);
    }
    const T& value() const& {
        RaiseIfFailed();
        return std::get<0>(v_);
    }
    T&& value() && {
        RaiseIfFailed();
        return std::get<0>(std::move(v_));
    }
    const Error& error() const { return std::get<1>(v_); }

private:
    void RaiseIfFailed() const;
    std::variant<T, Error> v_;
};

struct Done {};
using Status = Result<Done>;

[[noreturn]] void RaiseError(const Error& e);

template <class T>
void Result<T>::RaiseIfFailed() const {
    if (!ok()) RaiseError(std::get<1>(v_));
}

} // namespace component
