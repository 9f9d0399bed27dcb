// Albums, players and opening files.
#include "app/frmMainForm.h"

#include "app/AppTitle.h"
#include "app/ThreadedUi.h"
#include "browser/TrackGrid.h"
#include "browser/forms/TrackGridView.h"
#include "output/BuildAlbum.h"
#include "output/OutputEnvironment.h"
#include "output/PlayerHandOff.h"
#include "output/forms/FormAlbumQuestions.h"
#include "output/forms/frmPathForm.h"
#include "output/forms/frmToolConfig.h"
#include "platform/Ui.h"
#include "platform/WorkProgress.h"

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

OutputEnvironment TfrmMain::OutputEnv()
{
    OutputEnvironment env{ui_, platform_, qrySQL, GridInView().Grid(), Settings.Columns, Settings.CDDrive};
    env.ownFiles = ProtectedFiles{Settings.CatalogPath, SettingsPath};
    return env;
}

void TfrmMain::OpenSelected1Click()
{
    OutputEnvironment env = OutputEnv();
    OpenSelectedRow(env, ApplicationTitle());
}

void TfrmMain::CopyAlbumOnWorker(const OutputEnvironment& env, const AlbumPlan& plan, QStringList& copies,
                                 AlbumCounts& counts)
{
    // The worker reads a copy of the marked rows and borrows the window's
    // connection: nothing else uses either while the progress window is up.
    TrackGrid marked;
    CopyMarkedRows(env.grid, marked);
    WorkProgress progress;
    ThreadedUi workerUi(ui_, *this);
    OutputEnvironment workEnv{workerUi, platform_, qrySQL, marked, Settings.Columns, Settings.CDDrive, &progress};
    RunOnWorker(QStringLiteral("Build Album"), progress, [&] { CopyAlbum(workEnv, plan, copies, counts); });
}

void TfrmMain::BuildAlbum1Click()
{
    if (!path_)
        return;
    OutputEnvironment env = OutputEnv();
    FormAlbumQuestions questions(ui_, *path_);
    AlbumSettingsOf settings(Settings);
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

void TfrmMain::Configure1Click()
{
    if (!tools_)
        return;
    tools_->edtWinAmp->setText(Settings.WinAmpPath);
    tools_->edtJukora->setText(Settings.PlayerPath);
    tools_->chkMP3->setChecked(Settings.DirSendMP3);
    tools_->chkWAV->setChecked(Settings.DirSendWAV);
    tools_->FormShow();
    ui_.ShowModal(*tools_);
    if (!tools_->OkPressed)
        return;
    Settings.WinAmpPath = tools_->edtWinAmp->text();
    Settings.PlayerPath = tools_->edtJukora->text();
    Settings.DirSendMP3 = tools_->chkMP3->isChecked();
    Settings.DirSendWAV = tools_->chkWAV->isChecked();
}

void TfrmMain::Tools1Click()
{
    const bool winAmp = PlayerFileExists(Settings.WinAmpPath);
    const bool jukora = PlayerFileExists(Settings.PlayerPath);
    findChild<QAction*>(QStringLiteral("SendToWinAmp1"))->setEnabled(winAmp);
    findChild<QAction*>(QStringLiteral("SendToJukora1"))->setEnabled(jukora);
    findChild<QAction*>(QStringLiteral("SendToJukora2"))->setEnabled(jukora);
}

void TfrmMain::SendToWinAmp1Click(QObject* sender)
{
    if (!path_ || !sender)
        return;
    OutputEnvironment env = OutputEnv();
    FormAlbumQuestions questions(ui_, *path_);
    AlbumSettingsOf settings(Settings);
    SendSelection(env, PlayersOf(Settings), SelectionTargetOf(sender->objectName()), settings.Album, questions,
                  [&](const AlbumPlan& plan, QStringList& copies, AlbumCounts& counts) {
                      CopyAlbumOnWorker(env, plan, copies, counts);
                  });
}

void TfrmMain::WinAmp1Click(QObject* sender)
{
    if (!sender)
        return;
    OutputEnvironment env = OutputEnv();
    SendDirectory(env, PlayersOf(Settings), DirectoryTargetOf(sender->objectName()));
}
