#pragma once

#include <QString>
#include <QStringList>

// A statement of the catalogue, written in plain SQL with "?" parameters, in
// the form that PostgreSQL runs: "?" becomes $1, $2, ..., and the text keys
// of a trailing ORDER BY are sorted through lower() in byte order with NULLs
// first, as the file sorts its case-blind columns, without the
// per-comparison cost of the case-blind column type. Quoted texts and names
// are left alone. The file runs every statement as it is written.
QString ServerStatementText(const QString& text);

// The text columns of the catalogue: case-blind on both engines.
const QStringList& CatalogTextColumns();
