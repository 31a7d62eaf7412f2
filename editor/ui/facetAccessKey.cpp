#include "facetAccessKey.h"

namespace ui {

QString AccessKeyOf(const QString& caption) {
    const qsizetype n = caption.size();
    if (n < 2) return {};
    const qsizetype i = caption.indexOf(u'&');
    if (i < 0 || i == n - 1) return {};
    if (caption[i + 1] != u'&') return caption.mid(i + 1, 1).toLower();
    // "&&": one more "&" is looked for past the pair, and no third after that.
    const qsizetype j = caption.indexOf(u'&', i + 2);
    if (j < 0 || j == n - 1) return {};
    if (caption[j + 1] != u'&') return caption.mid(j + 1, 1).toLower();
    return {};
}

} // namespace ui
