#pragma once

#include "QtPrinters.h"
#include "output/PrintLayout.h"

#include <QStringList>
#include <ostream>

// Readable failures for drawing steps and texts.
inline void PrintTo(const PrintStep& s, std::ostream* os)
{
    *os << (s.Type == PrintStep::Kind::Rule ? "Rule(" : "Text(") << s.X << ',' << s.Y << ',' << s.X2 << ',' << s.Y2
        << ",\"" << s.Text.toStdString() << "\")";
}
