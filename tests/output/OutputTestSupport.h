#pragma once

#include "CatalogFixture.h"
#include "FakePlatform.h"
#include "QtPrinters.h"
#include "ScriptedUi.h"
#include "TestFiles.h"
#include "browser/ColumnIndex.h"
#include "browser/Selection.h"
#include "browser/TrackGrid.h"
#include "browser/TrackLoad.h"
#include "output/OutputEnvironment.h"
#include "scan/DiscScan.h"
#include "scan/ScanQuestions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// Catalogues built by the real scan: a CD drive D whose disc a test changes,
// a fixed drive X, and an album folder, all temporary folders; on both engines.
class OutputTest : public BothEngines {
protected:
    // Answers a scan without a script: the scan is the fixture, not the test.
    class ScanUi : public Ui {
    public:
        QString Name;
        QStringList Messages;
        Button Message(Kind, const QString& text, Buttons) override
        {
            Messages << text;
            return Ok;
        }
        std::optional<QString> InputBox(const QString&, const QString&, const QString&) override { return Name; }
        std::optional<QString> OpenFile(const OpenFileRequest&) override { return std::nullopt; }
        void ErrorDialog(const QString& message) override { Messages << message; }
        void BeginBusy() override {}
        void EndBusy() override {}
    };

    class LocalX : public ScanQuestions {
    public:
        std::optional<QChar> ChooseLocalDrive(QChar) override { return QChar(u'X'); }
        std::optional<NamingOptions> AskNamingOptions() override { return NamingOptions(); }
    };

    void SetUp() override
    {
        BothEngines::SetUp();
        platform.InsertDisc(u'D', QString(), QString());
        FakePlatform::Drive x;
        x.Root = xDir.path();
        platform.Drives.insert(u'X', x);
        grid.SetColCount(10);
    }
    void TearDown() override
    {
        ui.VerifyDone();
        EXPECT_EQ(ui.BusyDepth, 0);
    }

    static void Write(const QString& path, const QByteArray& data) { testfiles::Write(path, data); }
    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // A CD scanned under a name; it stays in the drive.
    void ScanCd(const QString& mediaId, const QString& root, const QString& name)
    {
        platform.InsertDisc(u'D', mediaId, root);
        Scan(ScanKind::CD, name);
    }
    void ScanX() { Scan(ScanKind::Local, QString()); }

    void Scan(ScanKind kind, const QString& name)
    {
        ScanUi scanUi;
        scanUi.Name = name;
        ScanEnvironment env{scanUi, platform, db.Conn(), fileTypes, u'D', questions};
        ASSERT_TRUE(ScanDisc(kind, env));
        ASSERT_TRUE(scanUi.Messages.size() == 1 && scanUi.Messages[0].endsWith(" tracks added"))
            << scanUi.Messages.join('|').toStdString();
    }

    // Loads the grid sorted by disc, as the window shows it.
    void Load()
    {
        TrackLoadRequest request;
        request.GenreNames = &genres;
        request.GenreIds = &genres;
        FillTrackGrid(grid, db.CatalogQuery(), columns, request);
    }

    // The grid row of a track name (the Track cell without its type code).
    // Files are named "Band - Title"; where the naming kept the whole name,
    // the title finds it too.
    int RowOf(const QString& track) const
    {
        for (const QString& name : {track, "Band - " + track})
            for (int r = 1; r < grid.RowCount(); ++r)
                if (grid.Cell(columns[LogicalColumn::Track], r).mid(1) == name)
                    return r;
        QStringList all;
        for (int r = 1; r < grid.RowCount(); ++r)
            all << grid.Cell(columns[LogicalColumn::Track], r);
        ADD_FAILURE() << "no row " << track.toStdString() << " among " << all.join('|').toStdString();
        return -1;
    }
    // Four tracks of one folder on drive X that share their track name, artist
    // and album, each with a file of its own: Mix/a.mp3 to Mix/d.mp3, holding
    // "a" to "d". Loaded; returns their rows, in the order of their files.
    QList<int> LoadFourOfOneName()
    {
        db.AddDisc(1, "X-ID", "X:\\");
        for (const QString name : {"a", "b", "c", "d"}) {
            Write(xDir.filePath("Mix/" + name + ".mp3"), name.toUtf8());
            db.AddTrack({name + ".mp3", 1, "Band", "Same", "Mix", -1, -1, -1, "     1 Kb", ":\\Mix\\"});
        }
        Load();
        QList<int> rows;
        for (int r = 1; r < grid.RowCount(); ++r)
            if (grid.Cell(columns[LogicalColumn::Track], r) == "2Same")
                rows << r;
        EXPECT_EQ(rows.size(), 4);
        return rows;
    }
    // Tracks of one folder on drive X by Band on the album Mix, titled as
    // given, each with a file of its own, Mix/<title in lower case>.mp3
    // holding its title. Loaded.
    void LoadMix(const QStringList& titles)
    {
        db.AddDisc(1, "X-ID", "X:\\");
        for (const QString& title : titles) {
            Write(xDir.filePath("Mix/" + title.toLower() + ".mp3"), title.toUtf8());
            db.AddTrack(MixTrack(title));
        }
        Load();
    }
    // Another program deletes the tracks of LoadMix's disc and scans it anew,
    // storing the tracks of these titles in this order.
    void RescanMixElsewhere(const QStringList& titles)
    {
        Connection other;
        other.SetConnectionString(db.ConnectionText());
        other.Open();
        Query remove(other);
        remove.Prepare("DELETE FROM Tracks WHERE DiscID = 1");
        remove.Exec();
        for (const QString& title : titles) {
            const CatalogFixture::TrackRow row = MixTrack(title);
            Query insert(other);
            insert.Prepare("INSERT INTO Tracks VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            for (const QVariant& v :
                 {QVariant(row.FileName), QVariant(row.DiscID), QVariant(row.Artist), QVariant(row.Track),
                  QVariant(row.Album), QVariant(row.Genre1), QVariant(row.Genre2), QVariant(row.Genre3),
                  QVariant(row.FileSize), QVariant(row.Path)})
                insert.Bind(v);
            insert.Exec();
        }
    }
    static CatalogFixture::TrackRow MixTrack(const QString& title)
    {
        return {title.toLower() + ".mp3", 1, "Band", title, "Mix", -1, -1, -1, "     1 Kb", ":\\Mix\\"};
    }
    void Mark(const QStringList& tracks)
    {
        for (const QString& t : tracks)
            SetMarked(grid, RowOf(t), true);
    }

    OutputEnvironment Env() { return OutputEnvironment{ui, platform, db.Conn(), grid, columns, u'D'}; }

    QTemporaryDir cd1, cd2, xDir, albumDir;
    CatalogFixture db{GetParam()};
    FakePlatform platform;
    ScriptedUi ui;
    LocalX questions;
    TrackGrid grid;
    ColumnIndex columns;
    QStringList genres;
    QStringList fileTypes = {"CDA", "MP3", "WAV", "APP"};
};
