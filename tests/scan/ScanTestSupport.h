/*
 * Gives scan tests a small world to run in: two empty temporary folders served by a fake platform
 * as CD drive D and fixed drive X, and a fresh catalogue on the engine under test. A test writes
 * files through OnCd or OnX, queues the dialogs it expects in ui, calls Scan and compares Rows.
 * TearDown then asks ui whether the script was used up.
 */
#pragma once

#include "CatalogFixture.h"
#include "FakePlatform.h"
#include "QtPrinters.h"
#include "ScriptedUi.h"
#include "TestFiles.h"
#include "scan/DiscScan.h"
#include "scan/ScanQuestions.h"

#include <QTemporaryDir>
#include <ostream>

#include <gtest/gtest.h>

// Answers a scan's drive and naming questions from fields.
class StubQuestions : public ScanQuestions {
public:
    std::optional<QChar> Drive = QChar(u'X');
    std::optional<NamingOptions> Options = NamingOptions();
    int DriveAsked = 0, NamingAsked = 0;

    std::optional<QChar> ChooseLocalDrive(QChar proposed) override
    {
        // A wrong proposal fails the test but the scan still gets its answer, since EXPECT does
        // not return.
        EXPECT_EQ(proposed, u'C');
        ++DriveAsked;
        return Drive;
    }
    std::optional<NamingOptions> AskNamingOptions() override
    {
        ++NamingAsked;
        return Options;
    }
};

// A catalogue, a CD drive D and a fixed drive X over temporary folders; run
// on both engines.
class ScanTest : public BothEngines {
protected:
    void SetUp() override
    {
        // A skip in the base returns only from the base, so the drives below are set up even then;
        // the test body does not run.
        BothEngines::SetUp();
        FakePlatform::Drive cd;
        cd.Type = Platform::DriveType::CdRom;
        cd.Root = cdDir.path();
        platform.Drives.insert(u'D', cd);
        FakePlatform::Drive x;
        x.Type = Platform::DriveType::Fixed;
        x.Root = xDir.path();
        platform.Drives.insert(u'X', x);
    }
    void TearDown() override { ui.VerifyDone(); }

    FakePlatform::Drive& Cd() { return platform.Drives[u'D']; }
    QString OnCd(const QString& rel) const { return cdDir.filePath(rel); }
    QString OnX(const QString& rel) const { return xDir.filePath(rel); }

    bool Scan(ScanKind kind)
    {
        ScanEnvironment env{ui, platform, db.Conn(), fileTypes, u'D', questions};
        const bool written = ScanDisc(kind, env);
        EXPECT_EQ(ui.BusyDepth, 0);
        return written;
    }

    // Every row of a table, its columns joined with "|", in insertion order.
    QStringList Rows(const QString& table)
    {
        Query q(db.Conn());
        q.Prepare("SELECT * FROM " + table + " ORDER BY rowid");
        q.Exec();
        QStringList rows;
        while (q.Next()) {
            QStringList cells;
            for (int c = 0; c < 10 && q.ColumnOf(QString()) != -2; ++c) {
                // Tracks is read as ten columns, any other table as three, which fits Discs.
                if (c >= (table == "Tracks" ? 10 : 3))
                    break;
                cells << q.ValueText(c);
            }
            rows << cells.join('|');
        }
        return rows;
    }

    QTemporaryDir cdDir, xDir;
    // Built with the test object, before SetUp can skip, so it must also work without a test
    // server.
    CatalogFixture db{GetParam()};
    FakePlatform platform;
    ScriptedUi ui;
    StubQuestions questions;
    QStringList fileTypes = {"CDA", "MP3", "WAV", "APP"};
};
