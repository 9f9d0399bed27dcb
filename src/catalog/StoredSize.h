#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

// A track's FileSize as the catalogue stores it: the kilobytes in decimal,
// left-padded with blanks to 6 characters, then " Kb" ("  4094 Kb"); or
// "N/A" for a track without a size (CD audio, an application).
QString FormatSizeText(qint64 kilobytes);
QString NoSizeText();

// The kilobytes of a stored FileSize text: digits, blanks and "Kb", with
// blanks around it allowed; none for "N/A", for any other text and for more
// digits than a number holds. The one place where the stored text is read:
// a load keeps the number beside the text, and what shows the text never
// reads it back.
std::optional<qint64> StoredSizeKb(QByteArrayView text);
