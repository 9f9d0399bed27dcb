// Find: the results grid over the catalogue.
#include "app/MainWindow.h"
#include "browser/forms/TrackGridView.h"
#include "browser/forms/FindDialog.h"
#include "platform/Ui.h"
#include "platform/forms/WindowUi.h"

#include <QAction>
#include <QMenu>

bool MainWindow::SearchShown() const { return resultsView_ && !resultsView_->isHidden(); }

void MainWindow::Find()
{
    if (!findDialog_)
        return;
    // Filled only while empty: it keeps the genres of the first catalogue searched.
    if (findDialog_->GenresEmpty())
        findDialog_->FillGenres(lists_.GenreNames);
    findDialog_->Prepare();
        if (ui_.Exec(*findDialog_) != QDialog::Accepted)
        return;
    RunSearch(findDialog_->Criteria());
}

void MainWindow::RerunFind()
{
    if (findDialog_)
        RunSearch(findDialog_->Criteria());
}

void MainWindow::RunSearch(const FindCriteria& criteria)
{
    if (FillSearchGrid(tracks_, settings_.Columns, criteria, search_) == 0) {
        ShowAllTracks(false);
        ui_.Message(Ui::Kind::Information, QStringLiteral("Unable to find any matches"), Ui::Ok);
        return;
    }
    SetFullViewCommandsEnabled(false);
    resultsView_->show();
    resultsView_->raise();
    // The results are never in path order: the path sort gives way to the
    // column shown second, which reloads the grid and searches again.
    if (sort_.SortMode == ColPath) {
        mouse_.ClickArmed = true;
        ApplySortRule(2, false);
    }
    UpdateSelectionStatus(*resultsView_);
}

void MainWindow::SetFullViewCommandsEnabled(bool enabled)
{
    const Commands& c = commands_;
    for (QAction* action : {c.deleteTrack, c.deleteDisc, c.editTrack, c.renameDisc, c.addApplication})
        action->setEnabled(enabled);
    c.viewMenu->menuAction()->setEnabled(enabled);
}
