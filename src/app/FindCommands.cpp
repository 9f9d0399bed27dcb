// Find and Find Duplicates: the results grid over the catalogue.
#include "app/MainWindow.h"
#include "browser/forms/DuplicatesDialog.h"
#include "browser/forms/FindDialog.h"
#include "browser/forms/TrackGridView.h"
#include "platform/Ui.h"
#include "platform/forms/WindowUi.h"

#include <QAction>
#include <QLabel>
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

void MainWindow::FindDuplicates()
{
    if (!duplicatesDialog_)
        return;
    duplicatesDialog_->Prepare();
    if (ui_.Exec(*duplicatesDialog_) != QDialog::Accepted)
        return;
    RunDuplicateSearch(duplicatesDialog_->Criteria());
}

void MainWindow::RerunFind()
{
    if (duplicatesSearched_) {
        if (duplicatesDialog_)
            RunDuplicateSearch(duplicatesDialog_->Criteria());
    } else if (findDialog_) {
        RunSearch(findDialog_->Criteria());
    }
}

void MainWindow::RunSearch(const FindCriteria& criteria)
{
    if (FillSearchGrid(tracks_, settings_.Columns, criteria, search_) == 0) {
        ShowAllTracks(false);
        ui_.Message(Ui::Kind::Information, QStringLiteral("Unable to find any matches"), Ui::Ok);
        return;
    }
    ShowDuplicateGroups(false);
    ShowResults();
}

void MainWindow::RunDuplicateSearch(const DuplicateCriteria& criteria)
{
    duplicateGroups_ = FillDuplicatesGrid(tracks_, settings_.Columns, criteria, search_);
    if (duplicateGroups_.Count() == 0) {
        ShowAllTracks(false);
        ui_.Message(Ui::Kind::Information, QStringLiteral("Unable to find any duplicates"), Ui::Ok);
        return;
    }
    // Before the path sort gives way, whose reload reruns the search.
    ShowDuplicateGroups(true);
    ShowResults();
}

void MainWindow::ShowDuplicateGroups(bool shown)
{
    duplicatesSearched_ = shown;
    if (!shown)
        duplicateGroups_ = {};
    groupsPanel_->setText(shown ? DuplicateSummaryText(duplicateGroups_) : QString());
    commands_.markAllButFirst->setEnabled(shown);
}

void MainWindow::MarkAllButFirstCopies()
{
    if (!DuplicatesShown())
        return;
    MarkAllButFirstInEachGroup(search_, duplicateGroups_);
    UpdateSelectionStatus(*resultsView_);
}

void MainWindow::ShowResults()
{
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
