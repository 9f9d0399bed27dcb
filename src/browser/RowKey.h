#pragma once

#include <QByteArrayView>
#include <QString>

// The hidden key in the Path cell of every body row, which places the row in
// the folder tree: fixed-width zero-padded numbers followed by the node text.
struct RowKey {
    int Level = 0;          // tree depth; depth + 50 on a continuation row
    int AttachedCount = 0;  // 1 on a track row, plus one per row hanging from it
    int Zero = 0;           // always 0
    int ParentRow = 0;      // grid row this row hangs from; 0 for none
    QString NodeText;
};

// Widths of the fields; NodeText starts at KeyTextStart (0-based).
inline constexpr int KeyLevelWidth = 2;
inline constexpr int KeyCountWidth = 5;
inline constexpr int KeyCountStart = KeyLevelWidth;
inline constexpr int KeyTextStart = KeyLevelWidth + 3 * KeyCountWidth;

QString MakeRowKey(int level, int attachedCount, int parentRow, const QString& nodeText);
// Reads whatever fields a key holds: a short, empty or garbled key gives 0 for
// the numbers it lacks or cannot read, and empty NodeText.
RowKey SplitRowKey(const QString& key);

// The fixed-width text of a count field, for patching a key in place.
QString RowKeyCountText(int count);

// The one-character type code of a file from its path and name: "1" CDA,
// "2" MP3, "3" WAV, "4" APP, "5" FLAC, "6" OGG, "7" OPUS, "8" M4A, "9" WMA,
// "0" anything else; a later word found in the extension wins.
QString TypeCodeFromPath(const QString& path);
QChar TypeCodeCharFromPath(const QString& path);
// The same for a path in UTF-8.
QChar TypeCodeCharFromUtf8(QByteArrayView path);
// The code of a stored track, from its [Tracks].Path and FileName in UTF-8.
QChar TypeCodeOfStoredFile(QByteArrayView path, QByteArrayView fileName);
