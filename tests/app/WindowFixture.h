/*
 * Gives window tests a catalogue they can fill with SQL and a main window built over it. SetUp
 * creates and opens the catalogue but no window; a test adds discs and tracks, calls Start, and
 * only then uses the helpers that reach into the window. The test's own connection stays open
 * beside the program, so rows can also be read back after a command has run. At the end the forms
 * go first and the UI script is checked after them.
 */
#pragma once

#include "FakePlatform.h"
#include "ScriptedUi.h"
#include "app/MainWindow.h"
#include "app/MainWindowDialogs.h"
#include "browser/forms/FindDialog.h"
#include "browser/forms/TrackGridView.h"
#include "catalog/Database.h"
#include "catalog/NewCatalog.h"
#include "editing/forms/AddApplicationDialog.h"
#include "editing/forms/TrackEditDialog.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// The whole program over a catalogue of its own in a temporary program
// folder: every form created as the program entry creates them.
class WindowFixture : public ::testing::Test {
protected:
    // A row for AddTrack in which a test sets just the fields it cares about. The default disc
    // number is 1, so a test that needs the matching disc adds it with that id.
    struct Track {
        QString Title;
        QString Album;
        QString Artist;
        qint64 Disc = 1;
        int Genre1 = -1;
        QString Path = QStringLiteral(":\\");
        QString FileName = QStringLiteral("f.mp3");
    };

    void SetUp() override
    {
        CreateEmptyCatalog(CatalogPath());
        db.SetConnectionString(QStringLiteral("Data Source=") + CatalogPath());
        db.Open();
    }
    void TearDown() override
    {
        forms.reset();
        ui.VerifyDone();
    }

    QString ProgramPath() const { return dir.filePath(QStringLiteral("JukoraCataloger")); }
    QString CatalogPath() const { return dir.filePath(QStringLiteral("FileCatalog.mdb")); }

    // The second column is made from the id: disc 3 gets "N3".
    void AddDisc(qint64 id, const QString& name)
    {
        Exec(QStringLiteral("INSERT INTO Discs VALUES (?, ?, ?)"), {id, QStringLiteral("N%1").arg(id), name});
    }
    // The INSERT names no columns, so the values must follow the table's order, which differs from
    // the order of the struct's fields.
    void AddTrack(const Track& t)
    {
        Exec(QStringLiteral("INSERT INTO Tracks VALUES (?, ?, ?, ?, ?, ?, -1, -1, 'N/A', ?)"),
             {t.FileName, t.Disc, t.Artist, t.Title, t.Album, t.Genre1, t.Path});
    }
    // Values are bound in list order, one for each question mark.
    void Exec(const QString& sql, const QVariantList& values = {})
    {
        Query q(db);
        q.Prepare(sql);
        for (const QVariant& v : values)
            q.Bind(v);
        q.Exec();
    }
    // The values of one column of a SELECT, in order.
    QStringList Column(const QString& sql)
    {
        Query q(db);
        q.Prepare(sql);
        q.Exec();
        QStringList out;
        while (q.Next())
            out << q.ValueText(0);
        return out;
    }

    // On a second call the new forms are built before the old ones are destroyed, as the
    // assignment replaces them only afterwards.
    MainWindow& Start()
    {
        forms = std::make_unique<MainWindowDialogs>(ui, platform, ProgramPath());
        return *forms->Window;
    }
    MainWindow& W() { return *forms->Window; }
    void Trigger(const char* name) { W().findChild<QAction*>(QString::fromLatin1(name))->trigger(); }
    // A menu has no enabled state of its own to ask for here, so its menu action is read. Names
    // that match no menu are looked up as plain actions.
    bool Enabled(const char* name)
    {
        if (auto* menu = W().findChild<QMenu*>(QString::fromLatin1(name)))
            return menu->menuAction()->isEnabled();
        return W().findChild<QAction*>(QString::fromLatin1(name))->isEnabled();
    }
    QString Status() { return W().StatusBar()->findChild<QLabel*>()->text(); }

    // A logical column of every body row from row 1 of a grid.
    static QStringList Cells(const TrackGrid& grid, const ColumnIndex& cols, LogicalColumn n, int from = 1)
    {
        QStringList out;
        for (int r = from; r < grid.RowCount(); ++r)
            out << grid.Cell(cols[n], r);
        return out;
    }
    // The grid row whose Track cell reads this (type code included); 0 for none.
    static int RowOf(const TrackGrid& grid, const ColumnIndex& cols, const QString& trackCell)
    {
        for (int r = 1; r < grid.RowCount(); ++r)
            if (grid.Cell(cols[LogicalColumn::Track], r) == trackCell)
                return r;
        return 0;
    }

    // The folder is declared before the connection and the forms, so it is removed after both are
    // gone.
    QTemporaryDir dir;
    Connection db;
    ScriptedUi ui;
    FakePlatform platform;
    std::unique_ptr<MainWindowDialogs> forms;
};
