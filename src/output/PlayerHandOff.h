#pragma once

#include "output/AlbumQuestions.h"

#include <QString>
#include <QStringList>
#include <functional>

struct AlbumCounts;
struct AlbumPlan;
struct OutputEnvironment;

// The players as the settings keep them (section Tools).
struct PlayerSettings {
    QString WinAmpPath;
    QString PlayerPath;
    bool DirSendMP3 = true;
    bool DirSendWAV = false;
    // FLAC, Ogg, Opus, M4A and WMA files go with the MP3 files (the naming's
    // CollectAllAudio, not a setting of section Tools).
    bool DirSendOtherAudio = false;
};

// Which player a hand-off goes to, and for Jukora the mode.
enum class HandOffTarget { WinAmp, JukoraPlay, JukoraRandom };

// The program a target starts.
QString PlayerPathOf(const PlayerSettings& players, HandOffTarget target);
// Whether a file exists at a player path.
bool PlayerFileExists(const QString& playerPath);

// How the copy run of a planned album is carried out (CopyAlbum, in the end).
// The window runs it on a worker behind its progress window, where a cancel
// throws WorkCancelled; empty, it runs here under the busy cursor.
using AlbumCopyRun = std::function<void(const AlbumPlan& plan, QStringList& copies, AlbumCounts& counts)>;

// The marked rows to a player. Rows on CDs are first copied into an album,
// when the user agrees; then Jukora gets the hand-off file and "Open",
// Winamp the files that exist. Stops without a message when the player's
// file is missing. A cancelled album says how far it got and starts nothing.
// A failure to write the hand-off file or to copy throws JukoraError before
// anything is started.
void SendSelection(OutputEnvironment& env, const PlayerSettings& players, HandOffTarget target, AlbumSettings& album,
                   AlbumQuestions& questions, const AlbumCopyRun& copyRun = {});

// The folder of the current row to a player. For Jukora the folder's MP3
// and WAV files (as the settings say) go into the hand-off file first.
void SendDirectory(OutputEnvironment& env, const PlayerSettings& players, HandOffTarget target);

// Opens the current row's file with the program the desktop associates with
// it. The answer comes later: a failure to open is reported when it is known.
void OpenSelectedRow(OutputEnvironment& env, const QString& applicationTitle);
