#pragma once

#include "browser/ColumnIndex.h"
#include "browser/TrackGrid.h"
#include "catalog/Database.h"
#include "catalog/TrackOperations.h"

// Removes the track of one grid row from the catalogue: the rows with its
// texts on the disc that its CD/Drive cell names, and no other.
void DeleteTrack(Connection& conn, const TrackTexts& texts, const QString& discName);

// Takes a deleted track's row out of the grid without a reload, keeping the
// folder tree whole: the row keys that name a row below it are renumbered;
// when the row led its folder, the folder's next track leads it now, or,
// with no track left but subfolders, the row stays as the folder's row; a
// folder row left with nothing below it goes as well.
void RemoveTrackRow(TrackGrid& grid, const ColumnIndex& columns, int row);
