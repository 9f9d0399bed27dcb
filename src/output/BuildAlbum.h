#pragma once

#include "output/AlbumQuestions.h"

#include <QString>
#include <QStringList>

class Query;
struct OutputEnvironment;

// The counts of one copy run, for the closing summary.
struct AlbumCounts {
    int Copied = 0;
    int AudioIgnored = 0;
    bool DiscMissing = false;
};

// Copies the marked MP3 and WAV files of the grid into the album folder, disc
// by disc, asking for each CD. Empties `copies`, then appends the target of
// every file copied, in copy order. Returns true when the folder was
// confirmed, false when nothing copyable was marked or the folder question
// was cancelled. With announce set, one summary closes the build. A copy that
// fails throws JukoraError and ends the build; what was copied stays.
// `counts`, when given, receives the counts of the copy run.
bool BuildAlbum(OutputEnvironment& env, AlbumSettings& settings, AlbumQuestions& questions, QStringList& copies,
                bool announce, AlbumCounts* counts = nullptr);

// The copy run itself (after the folder is chosen and cleared): every marked
// row of each disc in turn into nativeFolder, asking for discs and before
// overwriting.
AlbumCounts CopyMarkedFiles(OutputEnvironment& env, const QStringList& discNames, const QString& nativeFolder,
                            const QString& shownFolder, QStringList& copies);

// The closing summary of a build.
QString AlbumSummary(const AlbumCounts& counts);

// The disc names of "SELECT * FROM [Discs]", in the order the rows come,
// each once (letter case ignored).
QStringList AlbumDiscNames(Query& qry);
