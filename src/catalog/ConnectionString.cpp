#include "catalog/ConnectionString.h"

QString BuildConnectionString(const QString& templ, const QString& path)
{
    static const QString placeholder = QStringLiteral("<%PATH%>");
    QString result;
    qsizetype from = 0;
    for (qsizetype at; (at = templ.indexOf(placeholder, from)) >= 0; from = at + placeholder.size())
        result += templ.mid(from, at - from) + path;
    return result + templ.mid(from);
}
