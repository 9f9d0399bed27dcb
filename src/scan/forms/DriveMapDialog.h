#pragma once

#include "platform/DriveMap.h"

#include <QChar>
#include <QDialog>

class Connection;
class QPushButton;
class QTreeWidget;
class Ui;

// The Drives dialog: the drive map as a list (letter, kind, place), where a
// folder becomes a drive, a letter moves to another place, and a letter that
// no disc of the catalogue uses goes. It edits Map, a copy; the caller keeps
// it when the dialog is accepted.
class DriveMapDialog : public QDialog {
    Q_OBJECT
public:
    explicit DriveMapDialog(Ui& ui, QWidget* parent = nullptr);

    // Set by the caller before Prepare.
    DriveMap Map;
    Connection* Catalog = nullptr;  // the open catalogue, asked before a removal
    QChar CDDrive = u'D';
    // Set by the dialog.
    QChar LastAdded;  // the letter the last added folder got, else null

    void Prepare();

    QTreeWidget* List() const { return drivesList_; }

private:
    void FillList(QChar select);
    QChar SelectedLetter() const;
    void UpdateButtons();
    // A refusal goes to the user as a warning; true when there was none.
    bool Refused(const QString& refusal);
    void AddEntry();
    void ChangeEntry();
    void RemoveEntry();

    Ui& ui_;
    QTreeWidget* drivesList_;
    QPushButton* addButton_;
    QPushButton* changeButton_;
    QPushButton* removeButton_;
};
