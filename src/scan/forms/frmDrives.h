#pragma once

#include "platform/DriveMap.h"

#include <QChar>
#include <QDialog>

class Query;
class QPushButton;
class QTreeWidget;
class Ui;

// The Drives dialog: the drive map as a list (letter, kind, place), where a
// folder becomes a drive, a letter moves to another place, and a letter that
// no disc of the catalogue uses goes. It edits Map, a copy; the caller keeps
// it when OkPressed is set.
class TDrivesForm : public QDialog {
    Q_OBJECT
public:
    explicit TDrivesForm(Ui& ui, QWidget* parent = nullptr);

    // Set by the caller before FormShow.
    DriveMap Map;
    Query* Catalog = nullptr;  // the open catalogue, asked before a removal
    QChar CDDrive = u'D';
    // Set by the dialog.
    bool OkPressed = false;
    QChar LastAdded;  // the letter the last added folder got, else null

    void FormShow();

    QTreeWidget* List() const { return lstDrives_; }

private:
    void FillList(QChar select);
    QChar SelectedLetter() const;
    void UpdateButtons();
    // A refusal goes to the user as a warning; true when there was none.
    bool Refused(const QString& refusal);
    void btnAddClick();
    void btnChangeClick();
    void btnRemoveClick();

    Ui& ui_;
    QTreeWidget* lstDrives_;
    QPushButton* btnAdd_;
    QPushButton* btnChange_;
    QPushButton* btnRemove_;
};
