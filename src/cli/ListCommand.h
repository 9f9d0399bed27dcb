#pragma once

#include <QString>
#include <QTextStream>

// Escapes a value for one tab-separated output line: a backslash as "\\",
// a tab as "\t", a line feed as "\n".
QString EscapeField(const QString& value);
// The same, appended to out.
void AppendEscapedField(QString& out, const QString& value);

// Loads the grid exactly as the window does (mode 1 to 9, ascending unless
// told otherwise) and writes every row from row 1 as one line of fields in
// logical column order. Returns the exit status; messages go to err.
int RunListCommand(const QString& catalogPath, int mode, bool ascending, QTextStream& out,
                   QTextStream& err);
