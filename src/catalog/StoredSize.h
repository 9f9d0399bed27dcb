#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

// A track's FileSize as the catalogue stores it: the kilobytes in decimal,
// left-padded with blanks to 6 characters, then " Kb" ("  4094 Kb"); or
// "N/A" for a track without a size (CD audio, an application).
QString FormatSizeText(qint64 kilobytes);
QString NoSizeText();

// The kilobytes of a stored FileSize text, by the one rule every reader of a
// size follows: blanks at the start skipped, then the run of digits, whatever
// comes after it ("  4094 Kb" and "0012Kb" both read; "12 Kb" gives 12).
// None for "N/A", for any text that does not begin with a digit and for more
// digits than a number holds. A load reads it once and keeps the number
// beside the text; a size too large for the grid's value is read from the
// text again.
std::optional<qint64> StoredSizeKb(QByteArrayView text);
std::optional<qint64> StoredSizeKb(QStringView text);
