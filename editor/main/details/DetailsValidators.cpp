/*
 * Judges the whole text of a field at each edit and answers only Invalid or Acceptable, never
 * Intermediate.
 */
#include "details/DetailsValidators.h"

QValidator::State DigitsValidator::validate(QString& input, int& /*pos*/) const {
    long long value = 0;
    for (const QChar c : input) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return Invalid;
        value = value * 10 + (c.unicode() - '0');
        // Testing after each digit stops long before value could overflow; with a maximum of
        // 32767, 32768 fails at its last digit.
        if (value > max_) return Invalid;
    }
    return Acceptable;
}

QValidator::State NameTextValidator::validate(QString& input, int& /*pos*/) const {
    return input.contains(QLatin1Char('\\')) || input.contains(QLatin1Char('/')) ? Invalid : Acceptable;
}
