#include "qtkit/FileFilter.h"

#include <QRegularExpression>
#include <QStringList>

namespace qtkit {
namespace {

// "*.bmp;*.ico" -> "*.bmp *.ico"; "*.*" means every file.
QString QtPatterns(const QString& platformPatterns) {
    QStringList patterns;
    for (const QString& piece : platformPatterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString pattern = piece.trimmed();
        if (pattern.isEmpty()) continue;
        patterns << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    }
    return patterns.join(QLatin1Char(' '));
}

// The platform shows the patterns inside the description ("Pictures (*.bmp;*.ico)");
// Qt reads its own from the last parentheses, so that copy goes.
QString Description(const QString& text) {
    static const QRegularExpression trailingGroup(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QString description = text.trimmed();
    description.remove(trailingGroup);
    return description;
}

} // namespace

QString ToQtFileFilter(const QString& filter) {
    if (!filter.contains(QLatin1Char('|'))) return filter.trimmed();
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Pairs of description and patterns; a description without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QtPatterns(parts[i + 1]);
        if (patterns.isEmpty()) continue;
        const QString description = Description(parts[i]);
        const QString group = QLatin1Char('(') + patterns + QLatin1Char(')');
        entries << (description.isEmpty() ? group : description + QLatin1Char(' ') + group);
    }
    return entries.join(QStringLiteral(";;"));
}

} // namespace qtkit
