#pragma once

#include "catalog/Database.h"

#include <optional>
#include <vector>

// The catalogue's statements about discs. Each runs one statement (or the
// few its name says) on the connection, every outside value bound; none
// begins a transaction of its own.

// A [Discs] row.
struct DiscRecord {
    qint64 DiscID = 0;
    QString Identity;  // DiscNo: a CD's media identity or a local drive's folder
    QString Name;
};

// A disc as the discs listing shows it: each field as the engine gives its text.
struct DiscListing {
    QString DiscID;
    QString Name;
    QString Identity;
    QString TrackCount;
};

// True when a disc other than `except` carries this name. Names compare as
// the catalogue compares text, without regard to letter case.
bool DiscNameInUse(Connection& conn, const QString& name, std::optional<qint64> except = std::nullopt);

// The same for a name as entered: it is stored cleaned, so "Pop." would
// become a second disc "Pop". The name as entered and as it will be stored
// are both checked.
bool DiscNameTaken(Connection& conn, const QString& name, std::optional<qint64> except = std::nullopt);

// Removes a disc's tracks, then the disc itself.
void DeleteDiscById(Connection& conn, qint64 id);

// Every disc by DiscID, with the number of its tracks.
std::vector<DiscListing> ListDiscsWithTrackCounts(Connection& conn);
// Every disc, in the order the engine keeps them.
std::vector<DiscRecord> AllDiscs(Connection& conn);
// The names of every disc, in the order the engine keeps them.
QStringList AllDiscNames(Connection& conn);
// The DiscID of the first disc of that name; nullopt for none.
std::optional<qint64> FirstDiscIdNamed(Connection& conn, const QString& name);
// The stored identity of the first disc of that name; empty for none.
QString IdentityOfDiscNamed(Connection& conn, const QString& name);
// The first disc with that identity; nullopt for none.
std::optional<DiscRecord> DiscWithIdentity(Connection& conn, const QString& identity);
// The largest DiscID in use; nullopt while there is no disc.
std::optional<qint64> HighestDiscId(Connection& conn);
// Stores a disc row as given.
void InsertDisc(Connection& conn, const DiscRecord& disc);
// Gives every disc named oldName the name newName.
void RenameDiscRows(Connection& conn, const QString& oldName, const QString& newName);
