#pragma once

#include <QString>
#include <QStringList>

enum class SqlEngine { File, Server };

// The catalogue's statements are written once, in a dialect of their own
// ([Tracks], "DELETE * FROM", "?" parameters); this turns one into the text
// that the given engine runs. On the server: bracketed names become quoted
// lower-case names (unquoted names fold to lower case there), "?" becomes $1,
// $2, ..., and text keys of a trailing ORDER BY are sorted through lower()
// with NULLs first, as the file sorts them, without the per-comparison cost
// of the case-blind column type. Quoted texts and names are left alone.
QString EngineStatement(const QString& text, SqlEngine engine);

// The text columns of the catalogue: case-blind on both engines.
const QStringList& CatalogTextColumns();
