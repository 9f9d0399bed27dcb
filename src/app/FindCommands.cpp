// Find: the results grid over the catalogue.
#include "app/frmMainForm.h"
#include "browser/forms/TrackGridView.h"
#include "browser/forms/frmFindForm.h"
#include "platform/Ui.h"

#include <QAction>
#include <QMenu>

bool TfrmMain::SearchShown() const { return sgSearch && !sgSearch->isHidden(); }

void TfrmMain::Filter1Click()
{
    if (!findForm_)
        return;
    // Filled only while empty: it keeps the genres of the first catalogue searched.
    if (findForm_->GenresEmpty())
        findForm_->FillGenres(Lists.GenreNames);
    findForm_->FormShow();
    ui_.ShowModal(*findForm_);
    if (!findForm_->OkPressed)
        return;
    RunSearch(findForm_->Criteria());
}

void TfrmMain::RerunFind()
{
    if (findForm_)
        RunSearch(findForm_->Criteria());
}

void TfrmMain::RunSearch(const FindCriteria& criteria)
{
    if (FillSearchGrid(tracks_, Settings.Columns, criteria, search_) == 0) {
        ViewAll1Click(false);
        ui_.Message(Ui::Kind::Information, QStringLiteral("Unable to find any matches"), Ui::Ok);
        return;
    }
    SetFullViewCommandsEnabled(false);
    sgSearch->show();
    sgSearch->raise();
    // The results are never in path order: the path sort gives way to the
    // column shown second, which reloads the grid and searches again.
    if (Sort.SortMode == ColPath) {
        Mouse.ClickArmed = true;
        ApplySortRule(2, false);
    }
    UpdateSelectionStatus(*sgSearch);
}

void TfrmMain::SetFullViewCommandsEnabled(bool enabled)
{
    for (const char* name : {"DeleteTrack1", "DeleteDisc1", "EditTrack1", "EditDisc1", "AddApplication1"})
        if (auto* action = findChild<QAction*>(QString::fromLatin1(name)))
            action->setEnabled(enabled);
    if (auto* view = findChild<QMenu*>(QStringLiteral("View1")))
        view->menuAction()->setEnabled(enabled);
}
