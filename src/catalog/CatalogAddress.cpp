#include "catalog/CatalogAddress.h"

#include "catalog/ConnectionString.h"
#include "catalog/Database.h"
#include "catalog/ServerConnection.h"

#include <QFileInfo>
#include <QRegularExpression>

bool IsServerAddress(const QString& catalogPath)
{
    const QString p = catalogPath.trimmed();
    return p.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           p.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

std::optional<QString> ServerConnInfo(const QString& connectionText)
{
    const QString source = Connection::DataSource(connectionText);
    if (IsServerAddress(source))
        return source;
    if (ConnectionValue(connectionText, QStringLiteral("Provider"))
            .compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    if (source.contains('='))
        return source;
    // A bare name is the database's name.
    return QStringLiteral("dbname='") +
           QString(source).replace('\\', QStringLiteral("\\\\")).replace('\'', QStringLiteral("\\'")) + '\'';
}

QString CatalogDisplayName(const Connection& conn, const QString& catalogPath)
{
    if (conn.Server())
        return conn.Server()->DatabaseName();
    // Without a connection (a server that refused it, say) the name comes from
    // the address itself, which must not show a password in the title.
    return QFileInfo(ShownCatalogPath(catalogPath).replace('\\', '/')).fileName();
}

QString ShownCatalogPath(const QString& catalogPath)
{
    QString shown = catalogPath;
    if (IsServerAddress(catalogPath)) {
        static const QRegularExpression userPassword(QStringLiteral("^(\\w+://[^:/@]*):[^@/]*@"));
        static const QRegularExpression queryPassword(QStringLiteral("([?&]password=)[^&]*"),
                                                      QRegularExpression::CaseInsensitiveOption);
        shown.replace(userPassword, QStringLiteral("\\1:*****@"));
        shown.replace(queryPassword, QStringLiteral("\\1*****"));
        return shown;
    }
    // A "key=value" address, which a PostgreSQL connection template takes as
    // its Data Source: the value, quoted or not, of a password key.
    static const QRegularExpression keywordPassword(
        QStringLiteral("((?:^|\\s)password\\s*=\\s*)(?:'(?:[^'\\\\]|\\\\.)*'?|\\S*)"),
        QRegularExpression::CaseInsensitiveOption);
    shown.replace(keywordPassword, QStringLiteral("\\1*****"));
    return shown;
}
