#pragma once
// The key filters of the details page as validators, so that pasted text
// obeys the same rules as typed text.
#include <QValidator>

// The largest ID text the ID field takes: enough for every range message,
// never more than a 32-bit conversion holds.
inline constexpr int kIdTextMax = 999999999;
// Spans are stored as 16-bit numbers.
inline constexpr int kSpanMax = 32767;

// Digits only, the number they make no greater than a maximum; empty passes.
class DigitsValidator : public QValidator {
public:
    DigitsValidator(int maxValue, QObject* parent) : QValidator(parent), max_(maxValue) {}
    State validate(QString& input, int& pos) const override;

private:
    int max_;
};

// Anything but "\" and "/": a name becomes a file and folder name.
class NameTextValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};
