// Albums, players and opening files.
#include "app/MainWindow.h"

#include "app/AppTitle.h"
#include "app/ThreadedUi.h"
#include "browser/TrackGrid.h"
#include "browser/forms/TrackGridView.h"
#include "output/BuildAlbum.h"
#include "output/OutputEnvironment.h"
#include "output/PlayerHandOff.h"
#include "output/forms/AlbumFolderDialog.h"
#include "output/forms/AlbumQuestionDialogs.h"
#include "output/forms/PlayerSettingsDialog.h"
#include "platform/Ui.h"
#include "platform/WorkProgress.h"
#include "platform/forms/WindowUi.h"
#include "scan/forms/NamingDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>

namespace {

PlayerSettings PlayersOf(const MainSettings& s) { return {s.WinAmpPath, s.PlayerPath, s.DirSendMP3, s.DirSendWAV}; }

// The album settings of the window for one command; what the build decided
// stays, even when it ends in an error.
class AlbumSettingsOf {
public:
    explicit AlbumSettingsOf(MainSettings& s) : s_(s), Album{s.AlbumPath, s.ClearAlbumPath} {}
    ~AlbumSettingsOf()
    {
        s_.AlbumPath = Album.AlbumPath;
        s_.ClearAlbumPath = Album.ClearAlbumPath;
    }

private:
    MainSettings& s_;

public:
    AlbumSettings Album;
};

}  // namespace

OutputEnvironment MainWindow::OutputEnv()
{
    OutputEnvironment env{ui_, platform_, query_, GridInView().Grid(), settings_.Columns, settings_.CDDrive};
    env.ownFiles = ProtectedFiles{settings_.CatalogPath, settingsPath_};
    return env;
}

void MainWindow::OpenSelected()
{
    OutputEnvironment env = OutputEnv();
    OpenSelectedRow(env, ApplicationTitle());
}

void MainWindow::CopyAlbumOnWorker(const OutputEnvironment& env, const AlbumPlan& plan, QStringList& copies,
                                   AlbumCounts& counts)
{
    // The worker reads a copy of the marked rows and borrows the window's
    // connection: nothing else uses either while the progress window is up.
    TrackGrid marked;
    CopyMarkedRows(env.grid, marked);
    WorkProgress progress;
    ThreadedUi workerUi(ui_, *this);
    OutputEnvironment workEnv{workerUi, platform_, query_, marked, settings_.Columns, settings_.CDDrive, &progress};
    RunOnWorker(QStringLiteral("Build Album"), progress, [&] { CopyAlbum(workEnv, plan, copies, counts); });
}

void MainWindow::BuildAlbumOfMarked()
{
    if (!albumFolderDialog_)
        return;
    OutputEnvironment env = OutputEnv();
    AlbumQuestionDialogs questions(ui_, *albumFolderDialog_);
    AlbumSettingsOf settings(settings_);
    const auto plan = PlanAlbum(env, settings.Album, questions);
    if (!plan)
        return;
    QStringList copies;
    AlbumCounts counts;
    try {
        CopyAlbumOnWorker(env, *plan, copies, counts);
    } catch (const WorkCancelled&) {
        ui_.Message(Ui::Kind::Information, AlbumCancelledSummary(counts, *plan), Ui::Ok);
        return;
    }
    ui_.Message(Ui::Kind::Information, AlbumSummary(counts), Ui::Ok);
}

void MainWindow::ConfigurePlayers()
{
    if (!playerSettingsDialog_)
        return;
    playerSettingsDialog_->winAmpEdit_->setText(settings_.WinAmpPath);
    playerSettingsDialog_->jukoraEdit_->setText(settings_.PlayerPath);
    playerSettingsDialog_->mp3Check_->setChecked(settings_.DirSendMP3);
    playerSettingsDialog_->wavCheck_->setChecked(settings_.DirSendWAV);
    playerSettingsDialog_->Prepare();
    if (ui_.Exec(*playerSettingsDialog_) != QDialog::Accepted)
        return;
    settings_.WinAmpPath = playerSettingsDialog_->winAmpEdit_->text();
    settings_.PlayerPath = playerSettingsDialog_->jukoraEdit_->text();
    settings_.DirSendMP3 = playerSettingsDialog_->mp3Check_->isChecked();
    settings_.DirSendWAV = playerSettingsDialog_->wavCheck_->isChecked();
}

void MainWindow::UpdateSendToMenu()
{
    const bool winAmp = PlayerFileExists(settings_.WinAmpPath);
    const bool jukora = PlayerFileExists(settings_.PlayerPath);
    commands_.sendToWinAmp->setEnabled(winAmp);
    commands_.sendToJukoraRandom->setEnabled(jukora);
    commands_.sendToJukoraNormal->setEnabled(jukora);
}

void MainWindow::SendMarkedToPlayer(HandOffTarget target)
{
    if (!albumFolderDialog_)
        return;
    OutputEnvironment env = OutputEnv();
    AlbumQuestionDialogs questions(ui_, *albumFolderDialog_);
    AlbumSettingsOf settings(settings_);
    SendSelection(env, PlayersOf(settings_), target, settings.Album, questions,
                  [&](const AlbumPlan& plan, QStringList& copies, AlbumCounts& counts) {
                      CopyAlbumOnWorker(env, plan, copies, counts);
                  });
}

void MainWindow::SendFolderToPlayer(HandOffTarget target)
{
    OutputEnvironment env = OutputEnv();
    PlayerSettings players = PlayersOf(settings_);
    players.DirSendOtherAudio = namingDialog_ && namingDialog_->Options().CollectAllAudio;
    SendDirectory(env, players, target);
}
