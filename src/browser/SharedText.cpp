/*
 * Decodes each distinct text on first request and returns the stored string afterwards.
 */
#include "browser/SharedText.h"

const QString& SharedText::Get(QByteArrayView utf8)
{
    static const QString empty;
    if (utf8.isEmpty())
        return empty;
    if (const QString* known = Find(utf8))
        return *known;
    return Add(utf8, QString::fromUtf8(utf8));
}
