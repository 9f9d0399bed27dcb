#pragma once

#include <QDialog>
#include <QString>

class Platform;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class Ui;

// Asks for the folder an album is built in: a tree of folders (the home
// folder, the mapped drives and "/" at its top), a click choosing one.
class TfrmPath : public QDialog {
    Q_OBJECT
public:
    TfrmPath(Ui& ui, Platform& platform, QWidget* parent = nullptr);

    QString SelectedPath;
    bool OkPressed = false;

    // Run by the caller just before showing: refreshes the tree and keeps
    // SelectedPath only when that folder exists.
    void FormShow();

    QTreeWidget* Tree() const { return stvPath_; }
    QCheckBox* EmptyPath() const { return chkEmptyPath_; }
    QLineEdit* NewPath() const { return edtNewPath_; }
    QPushButton* OkButton() const { return btnOk_; }
    QLabel* CurrentPathLine() const { return label3_; }

    // The handlers, public so that tests can drive them.
    void stvPathClick(QTreeWidgetItem* item);
    void btnCreateDirClick();
    void btnOkClick();

private:
    void FillTree();
    void FillChildren(QTreeWidgetItem* item);
    QTreeWidgetItem* AddFolderItem(QTreeWidgetItem* parent, const QString& caption, const QString& nativePath);
    void SetSelectedPath(const QString& path);
    void edtNewPathChange(const QString& text);

    Ui& ui_;
    Platform& platform_;
    QTreeWidget* stvPath_;
    QLabel* label3_;
    QCheckBox* chkEmptyPath_;
    QLineEdit* edtNewPath_;
    QPushButton* btnCreateDir_;
    QPushButton* btnOk_;
    QPushButton* btnCancel_;
};
