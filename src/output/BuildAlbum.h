#pragma once

#include "output/AlbumQuestions.h"

#include <QString>
#include <QStringList>
#include <optional>

class Connection;
class TrackGrid;
struct OutputEnvironment;

// The counts of one copy run, for the closing summary.
struct AlbumCounts {
    int Copied = 0;
    int AudioIgnored = 0;
    bool DiscMissing = false;
    // Files the clearing left in the album folder because they are the
    // album's own songs or the open catalogue (or settings file).
    int KeptInFolder = 0;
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

// The build in two halves, for a window that runs the copy on a worker.
// What the count, the folder question and the clearing settled:
struct AlbumPlan {
    QString NativeFolder, ShownFolder;
    int Copyable = 0;      // the marked MP3 and WAV rows
    int KeptInFolder = 0;  // see AlbumCounts
};
// The steps before the copy run, on the window's thread; nullopt when the
// build ends there.
std::optional<AlbumPlan> PlanAlbum(OutputEnvironment& env, AlbumSettings& settings, AlbumQuestions& questions);
// The copy run of a planned album, counting as it goes. With env.progress it
// reports the file under way and its bytes, and a cancel throws
// WorkCancelled: the copy under way leaves nothing, what was copied before
// stays, and `counts` says how far it got.
void CopyAlbum(OutputEnvironment& env, const AlbumPlan& plan, QStringList& copies, AlbumCounts& counts);
// "Album building cancelled: 12 of 40 files copied".
QString AlbumCancelledSummary(const AlbumCounts& counts, const AlbumPlan& plan);
// The grid rows a copy run reads (the header and the marked rows, every
// cell and their tracks), for a worker that must not touch the window's grid.
void CopyMarkedRows(const TrackGrid& from, TrackGrid& to);

// The closing summary of a build.
QString AlbumSummary(const AlbumCounts& counts);

// The names of every disc (AllDiscs), in the order the rows come,
// each once (letter case ignored).
QStringList AlbumDiscNames(Connection& conn);
