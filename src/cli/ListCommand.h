#pragma once

#include "browser/ColumnIndex.h"
#include "browser/TrackGrid.h"
#include "cli/CliCommand.h"

#include <QString>
#include <QTextStream>
#include <vector>

// Escapes a value for one tab-separated output line: a backslash as "\\",
// a tab as "\t", a line feed as "\n", a carriage return as "\r" and every
// other control character as "\x" and two hex digits ("\x1b").
QString EscapeField(const QString& value);
// The same, appended to out.
void AppendEscapedField(QString& out, const QString& value);

// Every row from row 1 as one line of fields in logical column order; an
// empty line goes before each row of breaksBefore (ascending).
void WriteGridRows(const TrackGrid& grid, const ColumnIndex& columns, QTextStream& out,
                   const std::vector<int>& breaksBefore = {});

// The list command over every column in logical order (mode 1 to 9,
// ascending unless told otherwise). Returns the exit status.
int RunListCommand(CliContext& context, int mode, bool ascending);
