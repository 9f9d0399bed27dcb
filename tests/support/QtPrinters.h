#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

// GoogleTest prints failing Qt strings and lists through these, readably.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os) { *os << list.join(" ; ").toStdString(); }
