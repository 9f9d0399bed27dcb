#pragma once

#include "catalog/Database.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

// A fresh, empty catalogue (tables and genre rows) in a temporary folder,
// opened through the program's own connection, for tests of every layer.
class CatalogFixture {
public:
    struct TrackRow {
        QString FileName = QStringLiteral("track.mp3");
        qint64 DiscID = 1;
        QString Artist;
        QString Track;
        QString Album;
        int Genre1 = -1;
        int Genre2 = -1;
        int Genre3 = -1;
        QString FileSize = QStringLiteral("N/A");
        QString Path = QStringLiteral(":\\");
    };

    // The file is named "FileCatalog.mdb" unless told otherwise.
    explicit CatalogFixture(const QString& fileName = QStringLiteral("FileCatalog.mdb"));
    ~CatalogFixture();
    CatalogFixture(const CatalogFixture&) = delete;
    CatalogFixture& operator=(const CatalogFixture&) = delete;

    const QString& Path() const { return path_; }
    QString Folder() const { return dir_.path(); }
    // The default connection template filled with Path().
    QString ConnectionText() const;

    // The open connection and a query over it, as the main window holds them.
    Connection& Conn() { return *conn_; }
    Query& Qry() { return *qry_; }

    // Rows written with bound parameters through a query of their own.
    void AddDisc(qint64 id, const QString& discNo, const QString& name);
    void AddTrack(const TrackRow& row);
    // Any statement without parameters (to break the schema, say).
    void Exec(const QString& sql);
    // One value of a one-row, one-column SELECT; empty when no row.
    QString Scalar(const QString& sql);

private:
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<Connection> conn_;
    std::unique_ptr<Query> qry_;
};
