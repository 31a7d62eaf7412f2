/*
 * Builds regular-expression validators for number fields, each owned by the parent passed in.
 */
#include "KeyFilters.h"

#include <QLocale>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace params {

QValidator* MakeDigitFilter(QObject* parent) {
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9/]*")), parent);
}

QValidator* MakeSecondsFilter(QObject* parent) {
    QString separators = QStringLiteral(".");
    const QString localePoint = QLocale().decimalPoint();
    if (localePoint != separators) separators += localePoint;
    // Under a comma locale both signs are accepted, but only one in all: "1,5" and ".5" pass,
    // "1.5,2" does not.
    const QString pattern = QStringLiteral("[0-9/]*([%1][0-9/]*)?").arg(QRegularExpression::escape(separators));
    return new QRegularExpressionValidator(QRegularExpression(pattern), parent);
}

} // namespace params
