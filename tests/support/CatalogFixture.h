#pragma once

#include "catalog/Database.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// Where a test catalogue lives: a file, or a database of its own on the test
// server that JUKORA_TEST_SERVER names (the address of a database from which
// the fixture may create and drop others; scripts/test starts such a server).
enum class CatalogEngine { File, Server };

// A test of the catalogue run on both engines: instantiate it with
// JUKORA_ON_BOTH_ENGINES(Suite) and build its CatalogFixture from GetParam().
// Without a test server, the server's runs are skipped with a message.
class BothEngines : public ::testing::TestWithParam<CatalogEngine> {
protected:
    void SetUp() override;
};
std::string CatalogEngineName(const ::testing::TestParamInfo<CatalogEngine>& info);
#define JUKORA_ON_BOTH_ENGINES(Suite)                                                                                  \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::Values(CatalogEngine::File, CatalogEngine::Server),            \
                             CatalogEngineName)

// A fresh, empty catalogue (tables and genre rows) in a temporary folder, or
// in a fresh database on the test server, opened through the program's own
// connection, for tests of every layer.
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
    // A server catalogue when there is a test server (else a file, for a test
    // that BothEngines skips).
    explicit CatalogFixture(CatalogEngine engine);
    ~CatalogFixture();
    CatalogFixture(const CatalogFixture&) = delete;
    CatalogFixture& operator=(const CatalogFixture&) = delete;

    // The file's path, or the server database's address.
    const QString& Path() const { return path_; }
    bool OnServer() const { return !database_.isEmpty(); }
    QString Folder() const { return dir_.path(); }
    // The default connection template filled with Path().
    QString ConnectionText() const;

    // The open connection and a query over it, as the main window holds them.
    Connection& Conn() { return *conn_; }
    Query& CatalogQuery() { return *query_; }

    // Rows written with bound parameters through a query of their own.
    void AddDisc(qint64 id, const QString& discNo, const QString& name);
    void AddTrack(const TrackRow& row);
    // Discs (id, DiscNo, DiscName), then one track on the disc of each id in
    // `trackDiscs`, titled `title`: the fixture of the disc commands' tests.
    struct DiscRow {
        qint64 Id;
        QString DiscNo;
        QString Name;
    };
    void AddDiscsAndTracks(const std::vector<DiscRow>& discs, const std::vector<qint64>& trackDiscs,
                           const QString& title = QString());
    // Any statement without parameters (to break the schema, say).
    void Exec(const QString& sql);
    // From now on the engine refuses to insert the track of that file name
    // (with `allBut`, every other track), as a failing disc would.
    void RefuseTrackInsert(const QString& fileName, bool allBut = false);
    // One value of a one-row, one-column SELECT; empty when no row.
    QString Scalar(const QString& sql);

    // The address of the test server's admin database; empty when none was started.
    static QString TestServer();
    // A statement on the test server's admin database.
    static void AdminExec(const QString& sql);

private:
    void CreateServerDatabase();

    QTemporaryDir dir_;
    QString path_;
    QString database_;  // on the server
    std::unique_ptr<Connection> conn_;
    std::unique_ptr<Query> query_;
};
