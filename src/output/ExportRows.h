#pragma once

#include "browser/Find.h"
#include "browser/TrackLoad.h"
#include "output/ExportWriter.h"

#include <QByteArrayView>
#include <QChar>
#include <QStringList>
#include <functional>

struct CatalogLists;
struct OutputEnvironment;
class Connection;

// The export's field rules, shared by the window and the companion command:
// Disc the disc name; Folder the stored path behind the drive letter of the
// row's files (the disc's own for a local disc, the CD drive's for a CD);
// File the stored name with "*" given back as an apostrophe; Type the type
// word of the row's code (empty for "0"); the genres as the grid shows them;
// SizeKB the number in the Size text.
class ExportFields {
public:
    ExportFields(const CatalogLists& lists, QChar cdDrive);

    // A row of the grid query (GridQueryText), its fields in that order.
    void FromStored(const QByteArrayView* fields, ExportRecord& record);
    // The genre cell of a stored genre value.
    const QString& GenreText(QByteArrayView value) const;
    // The type word of a type code: "MP3" for "2"; empty for "0".
    QByteArray TypeWord(QChar code) const;

private:
    GenreCells genres_;
    QStringList fileTypes_;
    QChar cdDrive_;
    QByteArray lastDisc_;  // the disc of the previous row and the letter of its files
    QByteArray lastLetter_;
    QByteArray path_;
    QByteArray scratch_;
};

// Which tracks the companion command exports, in the grid order of Mode.
struct StoredExportRequest {
    int Mode = 9;
    bool Ascending = true;
    const FindCriteria* Search = nullptr;  // every track when null
};

// Writes the tracks straight from the catalogue, one query row at a time, so
// memory stays flat at any size. Returns the number written. Throws DbError,
// and WorkCancelled as soon as `stop` says so.
qint64 ExportStoredRows(Connection& conn, const CatalogLists& lists, QChar cdDrive, const StoredExportRequest& request,
                        ExportWriter& writer, const std::function<bool()>& stop = {});

// The window's export: the track rows of env's grid in grid order (the marked
// ones only when asked), File and Folder of the file that RowFilePath finds
// for the row. Reports to env.progress and stops at its cancel
// (WorkCancelled). Returns the number written.
qint64 ExportGridRows(OutputEnvironment& env, const CatalogLists& lists, bool markedOnly, ExportWriter& writer);
