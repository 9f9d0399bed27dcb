/*
 * Sends the marked rows or the current row's folder to a player, and opens one row's file with the
 * desktop's program. SendSelection gathers files first, from the local rows or as copies made by
 * BuildHandOffAlbum, then takes out unlistable paths and writes the hand-off file for Jukora, and
 * starts the player last. SendDirectory keeps the same order but fills its list from a folder
 * listing. Where a folder or file is to be opened, EnsureDiscPresent comes before the lookup of
 * its native path.
 */
#include "output/PlayerHandOff.h"

#include "browser/Selection.h"
#include "browser/TrackGrid.h"
#include "output/BuildAlbum.h"
#include "output/DiscPresence.h"
#include "output/FolderPattern.h"
#include "output/HandOff.h"
#include "output/OutputEnvironment.h"
#include "output/TrackFiles.h"
#include "platform/NativeNames.h"
#include "platform/Platform.h"
#include "platform/Ui.h"
#include "platform/WorkProgress.h"

#include <QFileInfo>

namespace {

const QString CdQuestion = QStringLiteral(
    "The current selection(s) require one or more CDs. Do you want to build these selections into an album and "
    "play that (If not then CD tracks will be ignored)?");

// Callers ask only for the two Jukora targets; WinAmp would also get "Play", but no hand-off file
// is written for it.
QString ModeOf(HandOffTarget target)
{
    return target == HandOffTarget::JukoraRandom ? QStringLiteral("Random") : QStringLiteral("Play");
}

void Start(OutputEnvironment& env, const QString& program, const QStringList& arguments)
{
    if (!env.Platform.StartProgram(program, arguments))
        env.Ui.Message(Ui::Kind::Error, QStringLiteral("Unable to open ") + program, Ui::Ok);
}

bool IsMarkedTrack(const OutputEnvironment& env, int row)
{
    return IsMarked(env.Grid, row) && IsTrackRow(env.Grid, env.Columns, row);
}

bool MarksRowsOnCds(const OutputEnvironment& env)
{
    // Row 0 holds the captions, so marks are sought from row 1; one marked CD row is enough to
    // make SendSelection ask.
    for (int row = 1; row < env.Grid.RowCount(); ++row)
        if (IsMarkedTrack(env, row) && !IsLocalRow(env.Grid, env.Columns, row))
            return true;
    return false;
}

// The files of the marked rows on local drives, each looked up in the
// catalogue and found on disc.
QStringList MarkedLocalFiles(OutputEnvironment& env)
{
    BusyCursor busy(env.Ui);
    QStringList files;
    for (int row = 1; row < env.Grid.RowCount(); ++row)
        if (IsMarkedTrack(env, row) && IsLocalRow(env.Grid, env.Columns, row))
            files << RowFilePath(env, row).Shown();
    return files;
}

// The album of the marked rows, planned here and copied by copyRun. False
// when the plan ended the build or the copy was cancelled (which says so).
bool BuildHandOffAlbum(OutputEnvironment& env, AlbumSettings& album, AlbumQuestions& questions,
                       const AlbumCopyRun& copyRun, QStringList& copies)
{
    const auto plan = PlanAlbum(env, album, questions);
    if (!plan)
        return false;
    // Kept outside the try block so the cancel message can still tell how far the copy got.
    AlbumCounts counts;
    try {
        if (copyRun) {
            copyRun(*plan, copies, counts);
        } else {
            BusyCursor busy(env.Ui);
            CopyAlbum(env, *plan, copies, counts);
        }
    } catch (const WorkCancelled&) {
        // Only a cancel is handled here. Other exceptions go on to the caller of SendSelection, so
        // no player is started after a failed copy.
        env.Ui.Message(Ui::Kind::Information, AlbumCancelledSummary(counts, *plan), Ui::Ok);
        return false;
    }
    return true;
}

bool IsCurrentTrackRow(const OutputEnvironment& env)
{
    // The grid may have no valid current row, so the range is checked before IsTrackRow is asked
    // about it.
    const int row = env.Grid.Row();
    return row >= 1 && row < env.Grid.RowCount() && IsTrackRow(env.Grid, env.Columns, row);
}

}  // namespace

QString PlayerPathOf(const PlayerSettings& players, HandOffTarget target)
{
    return target == HandOffTarget::WinAmp ? players.WinAmpPath : players.PlayerPath;
}

bool PlayerFileExists(const QString& playerPath) { return NativeExists(playerPath) && !NativeIsFolder(playerPath); }

void SendSelection(OutputEnvironment& env, const PlayerSettings& players, HandOffTarget target, AlbumSettings& album,
                   AlbumQuestions& questions, const AlbumCopyRun& copyRun)
{
    const QString player = PlayerPathOf(players, target);
    if (!PlayerFileExists(player))
        return;
    // The local files are looked up only when they are what gets played: an
    // album replaces them by its copies.
    QStringList files;
    // Without marked rows on CDs nothing is asked and the answer counts as No, the same path as
    // for a user who declines: MarkedLocalFiles then takes the local rows and passes over the CD
    // ones.
    const Ui::Button answer =
        MarksRowsOnCds(env) ? env.Ui.Message(Ui::Kind::Warning, CdQuestion, Ui::Yes | Ui::No | Ui::Cancel) : Ui::No;
    if (answer == Ui::Cancel)
        return;
    if (answer == Ui::Yes) {
        if (!BuildHandOffAlbum(env, album, questions, copyRun, files))
            return;
    } else {
        files = MarkedLocalFiles(env);
    }
    // Winamp takes each file as an argument of its own; only the hand-off
    // file has lines to break.
    if (target != HandOffTarget::WinAmp)
        if (const int unlistable = TakeUnlistablePaths(files))
            env.Ui.Message(Ui::Kind::Warning, UnlistableMessage(unlistable), Ui::Ok);
    // Tested after the unlistable paths are gone, since taking them out may have emptied the list.
    if (files.isEmpty()) {
        env.Ui.Message(Ui::Kind::Warning, QStringLiteral("No files available for playing"), Ui::Ok);
        return;
    }
    QStringList arguments;
    {
        // The block ends the busy cursor before Start, which may show a message box.
        BusyCursor busy(env.Ui);
        if (target == HandOffTarget::WinAmp) {
            arguments = WinAmpFileArguments(files);
        } else {
            // The file has to be complete before the player is told to "Open"; if writing throws,
            // Start is not reached.
            WriteHandOffFile(player, ModeOf(target), files);
            arguments << QStringLiteral("Open");
        }
    }
    Start(env, player, arguments);
}

void SendDirectory(OutputEnvironment& env, const PlayerSettings& players, HandOffTarget target)
{
    const QString player = PlayerPathOf(players, target);
    if (!PlayerFileExists(player) || !IsCurrentTrackRow(env))
        return;
    const int row = env.Grid.Row();
    if (!EnsureDiscPresent(env, env.Grid.Cell(env.Columns[LogicalColumn::Disc], row))) {
        env.Ui.Message(Ui::Kind::Warning, QStringLiteral("Unable to open directory"), Ui::Ok);
        return;
    }
    // Found on disc only now that the disc is in.
    const QString folder = RowFolderPath(env, row).Shown();
    // Winamp gets the folder itself as its argument, so the files in it are neither listed nor
    // filtered here.
    if (target != HandOffTarget::WinAmp) {
        QStringList files;
        if (players.DirSendMP3)
            files << FolderMatches(env.Platform, folder, QStringLiteral("*.mp3"));
        // The other formats need both flags: with DirSendMP3 off, DirSendOtherAudio has no effect.
        // Files are grouped by pattern, MP3 first and WAV last, not in one common listing order.
        if (players.DirSendMP3 && players.DirSendOtherAudio)
            for (const char* pattern : {"*.flac", "*.ogg", "*.opus", "*.m4a", "*.wma"})
                files << FolderMatches(env.Platform, folder, QLatin1String(pattern));
        if (players.DirSendWAV)
            files << FolderMatches(env.Platform, folder, QStringLiteral("*.wav"));
        if (const int unlistable = TakeUnlistablePaths(files))
            env.Ui.Message(Ui::Kind::Warning, UnlistableMessage(unlistable), Ui::Ok);
        if (files.isEmpty())
            return;
        WriteHandOffFile(player, ModeOf(target), files);
    }
    Start(env, player, {folder});
}

void OpenSelectedRow(OutputEnvironment& env, const QString& applicationTitle)
{
    const int row = env.Grid.Row();
    if (row < 1 || row >= env.Grid.RowCount())
        return;
    const QString& disc = env.Grid.Cell(env.Columns[LogicalColumn::Disc], row);
    const QString& track = env.Grid.Cell(env.Columns[LogicalColumn::Track], row);
    // Also guards the track[0] reads below, which need at least one character.
    if (disc.isEmpty() || track.isEmpty())
        return;
    if (track[0] == u'4') {
        env.Ui.Message(Ui::Kind::Warning, QStringLiteral("This item cannot be opened from within ") + applicationTitle,
                       Ui::Ok);
        return;
    }
    // The tracks of an audio CD are no files here: there is nothing to open.
    if (track[0] == u'1') {
        env.Ui.Message(Ui::Kind::Warning, QStringLiteral("Unable to find the file ") + RowFilePath(env, row).LetterPath,
                       Ui::Ok);
        return;
    }
    if (!EnsureDiscPresent(env, disc))
        return;
    const CatalogPlace file = RowFilePath(env, row);
    if (!file.Known() || !NativeExists(file.NativePath)) {
        env.Ui.Message(Ui::Kind::Warning, QStringLiteral("Unable to find the file ") + ReadableText(file.Shown()),
                       Ui::Ok);
        return;
    }
    Ui& ui = env.Ui;
    const QString path = file.NativePath;
    // The answer may arrive after this function has returned, so the callback holds its own copy
    // of the path and a reference to Ui alone, not to env. Ui has to live until then.
    env.Platform.OpenDocument(path, [&ui, path](bool opened) {
        if (!opened)
            ui.Message(Ui::Kind::Error, QStringLiteral("Unable to open ") + ReadableText(path), Ui::Ok);
    });
}
