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
class AlbumFolderDialog : public QDialog {
    Q_OBJECT
public:
    AlbumFolderDialog(Ui& ui, Platform& platform, QWidget* parent = nullptr);

    QString SelectedPath;

    // Run by the caller just before showing: refreshes the tree and keeps
    // SelectedPath only when that folder exists.
    void Prepare();

    QTreeWidget* Tree() const { return pathTree_; }
    QCheckBox* EmptyPath() const { return emptyPathCheck_; }
    QLineEdit* NewPath() const { return newPathEdit_; }
    QPushButton* OkButton() const { return okButton_; }
    QLabel* CurrentPathLine() const { return currentPathLine_; }

    // The handlers, public so that tests can drive them.
    void ChooseFolder(QTreeWidgetItem* item);
    void CreateFolder();
    void Confirm();

private:
    void FillTree();
    void FillChildren(QTreeWidgetItem* item);
    QTreeWidgetItem* AddFolderItem(QTreeWidgetItem* parent, const QString& caption, const QString& nativePath);
    void SetSelectedPath(const QString& path);
    void NewFolderTextChanged(const QString& text);

    Ui& ui_;
    Platform& platform_;
    QTreeWidget* pathTree_;
    QLabel* currentPathLine_;
    QCheckBox* emptyPathCheck_;
    QLineEdit* newPathEdit_;
    QPushButton* createDirButton_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};
