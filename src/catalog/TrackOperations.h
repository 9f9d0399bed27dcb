#pragma once

#include "catalog/Database.h"
#include "catalog/TrackInserter.h"

#include <QString>
#include <QVariant>
#include <vector>

// The catalogue's statements about tracks picked by their texts. Each runs
// on the connection with every outside value bound; none begins a
// transaction of its own.

// A track's three texts, by which an edit or a delete picks its rows.
struct TrackTexts {
    QString Track;
    QString Album;
    QString Artist;
};

// The [Tracks] columns an edit may set.
enum class TrackField { Track, Album, Artist, Genre1, Genre2, Genre3 };
struct TrackFieldValue {
    TrackField Field;
    QVariant Value;
};

// The number of rows that carry these texts.
int CountTracksWithTexts(Connection& conn, const TrackTexts& texts);
// Sets the fields of every row that carries these texts; `set` is not empty.
void UpdateTracksWithTexts(Connection& conn, const std::vector<TrackFieldValue>& set, const TrackTexts& texts);
// Removes the rows with these texts from every disc of that name.
void DeleteDiscTracksWithTexts(Connection& conn, const TrackTexts& texts, const QString& discName);
// Stores one track row as given.
void InsertTrack(Connection& conn, const TrackRow& row);
