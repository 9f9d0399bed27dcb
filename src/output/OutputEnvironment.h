#pragma once

#include "browser/ColumnIndex.h"
#include "platform/SafeWrite.h"

#include <QChar>
#include <memory>

class AlbumPrompts;
class Connection;
class Platform;
class StoredTrackIndex;
class TrackGrid;
class Ui;
class WorkProgress;

// What the album, player and open commands need of the workspace: the grid
// in view and the catalogue behind it.
struct OutputEnvironment {
    // Qualified: the fields are named after their types.
    ::Ui& Ui;
    ::Platform& Platform;
    Connection& Conn;
    TrackGrid& Grid;
    const ColumnIndex& Columns;
    QChar CdDrive;
    // Long work reports here and may be cancelled (none: it runs to its end).
    WorkProgress* Progress = nullptr;
    // The [Tracks] rows of the discs this command has looked up so far
    // (filled by RowFilePath), so a disc is read once, not once a row.
    std::shared_ptr<StoredTrackIndex> StoredTracks = nullptr;
    // The catalogue and settings files in use, which clearing an album
    // folder never deletes.
    ProtectedFiles OwnFiles = {};
    // The album's yes-or-no questions and the disc prompt (none: message
    // boxes through Ui).
    AlbumPrompts* Prompts = nullptr;
};
