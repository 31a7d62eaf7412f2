#pragma once
// The key filters of the dialogs' number fields, as validators, so that text
// pasted into a field obeys the same rule as text typed there.
class QObject;
class QValidator;

namespace params {

// Digits and "/" (Backspace always works). A "/" makes the field no number,
// which the check that reads it reports.
QValidator* MakeDigitFilter(QObject* parent);
// Digits and "/", with one decimal separator (the locale's or a point), for
// times typed in seconds.
QValidator* MakeSecondsFilter(QObject* parent);

} // namespace params
