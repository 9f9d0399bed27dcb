#pragma once

#include <QStringList>

// The genre names of ID3v1 tags, indexed by the genre byte of the tag: the
// 80 genres of the tag standard (0 to 79) and the Winamp extensions (80 to
// 191). Tagged files store that byte as their genre, so a catalogue's
// GenreID numbering follows this list.
const QStringList& Id3GenreNames();
