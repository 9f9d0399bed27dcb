#include "app/QtUi.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(QtUi, ErrorTextEndsWithAFullStop)
{
    EXPECT_EQ(QtUi::ErrorText("Disc full"), "Disc full.");
    EXPECT_EQ(QtUi::ErrorText("Done."), "Done.");
}

// The catalogue filter "*.MDB" must find files named in any letter case.
TEST(QtUi, OpenFileFilterIgnoresLetterCase)
{
    QTemporaryDir dir;
    for (const char* name : {"lower.mdb", "UPPER.MDB", "other.txt"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList shown;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        // The model lists the folder in the background; wait for it, in
        // time and not in rounds of the event loop, which may find nothing
        // to do while the listing thread runs.
        EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(model->index(dir.path())) >= 2; }, 10000));
        const QModelIndex root = model->index(dir.path());
        for (int r = 0; r < model->rowCount(root); ++r) {
            const QModelIndex index = model->index(r, 0, root);
            // Files filtered out stay in the model but are disabled.
            if (model->flags(index) & Qt::ItemIsEnabled)
                shown << model->fileName(index);
        }
        dialog->reject();
    });
    QtUi ui;
    const auto chosen = ui.OpenFile({"Open Catalog...", "Access Database Files (*.MDB);;All Files (*)", dir.path()});
    EXPECT_FALSE(chosen.has_value());
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"UPPER.MDB", "lower.mdb"}));
}

// Linux programs have no extension: the Applications filter goes by the
// execute bit, and All Files shows everything again.
TEST(QtUi, ApplicationsFilterListsPrograms)
{
    QTemporaryDir dir;
    for (const char* name : {"player", "notes.txt"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QFile::setPermissions(dir.filePath("player"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(dir.filePath("notes.txt"), QFile::ReadOwner | QFile::WriteOwner);
    QStringList programs, all;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* model = dialog->findChild<QFileSystemModel*>();
        auto names = [&] {
            QStringList shown;
            QAbstractProxyModel* proxy = dialog->proxyModel();
            const QModelIndex root = proxy->mapFromSource(model->index(dir.path()));
            for (int r = 0; r < proxy->rowCount(root); ++r)
                shown << proxy->index(r, 0, root).data().toString();
            shown.sort();
            return shown;
        };
        // The dialog's model fills from a thread of its own: wait for the
        // listing, with room for a slow, busy machine.
        auto settled = [&](qsizetype count) {
            QStringList shown = names();
            for (int i = 0; i < 500 && shown.size() < count; ++i) {
                QApplication::processEvents(QEventLoop::AllEvents, 20);
                shown = names();
            }
            return shown;
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(model->index(dir.path())) >= 2; }, 10000));
        programs = settled(1);
        dialog->selectNameFilter("All Files (*)");
        emit dialog->filterSelected("All Files (*)");
        all = settled(2);
        dialog->reject();
    });
    QtUi ui;
    Ui::OpenFileRequest request{"Jukora Path...", "Applications (*);;All Files (*)", dir.path()};
    request.FirstFilterPrograms = true;
    EXPECT_FALSE(ui.OpenFile(request).has_value());
    EXPECT_EQ(programs, QStringList{"player"});
    EXPECT_EQ(all, (QStringList{"notes.txt", "player"}));
}

TEST(QtUi, AQuestionDuringLongWorkShowsTheNormalPointer)
{
    QtUi ui;
    ui.BeginBusy();
    // Starts as the wait pointer, so the check fails if the timer never gets to look.
    Qt::CursorShape during = Qt::WaitCursor;
    QTimer::singleShot(0, [&] {
        during = QApplication::overrideCursor()->shape();
        QApplication::activeModalWidget()->close();
    });
    ui.Message(Ui::Kind::Warning, "Please enter the disc", Ui::Ok | Ui::Cancel);
    EXPECT_EQ(during, Qt::ArrowCursor);
    // The arrow was just for the question: the wait pointer must be back until EndBusy.
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ui.EndBusy();
}

}  // namespace
