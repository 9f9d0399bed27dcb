#pragma once

#include "browser/forms/PlainDialog.h"
#include "editing/TrackEdit.h"

#include <QStringList>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class Ui;

// Edits one track (SingleTrack) or a batch of tracks chosen in a list. The
// dialog is created once; its controls keep their states between showings.
class TrackEditDialog : public PlainDialog {
    Q_OBJECT
public:
    explicit TrackEditDialog(Ui& ui, QWidget* parent = nullptr);

    bool SingleTrack = true;

    // Runs just before the dialog is shown: arranges it for the mode, clears
    // the result and puts the focus in the track name or the track list.
    void Prepare();
    // The genre boxes are filled once, with every name of the list.
    bool GenresEmpty() const;
    void FillGenres(const QStringList& genreNames);

    // Filling the dialog from a grid row; the batch list from track names.
    void SetTrackName(const QString& name);
    void SetCommon(const QString& artist, const QString& album, const std::array<QString, 3>& genres);
    void SetTrackList(const QStringList& names);

    // What the dialog holds after Ok.
    TrackChange Change() const;
    BatchFields Fields() const;
    std::vector<int> SelectedTracks() const;

private:
    void Arrange();
    void Confirm();
    void ApplyToAllFields(QObject* sender);

    Ui& ui_;
    QLabel* label2_;
    QLineEdit* trackEdit_;
    QWidget* tracksPanel_;
    QLabel* label7_;
    QListWidget* tracksList_;
    QPushButton* allButton_;
    QPushButton* noneButton_;
    QPushButton* invertButton_;
    QWidget* commonPanel_;
    QLabel* artistLabel_;
    QLineEdit* artistEdit_;
    QCheckBox* modArtistCheck_;
    QLabel* albumLabel_;
    QLineEdit* albumEdit_;
    QCheckBox* modAlbumCheck_;
    std::array<QLabel*, 3> genreLabel_;
    std::array<QComboBox*, 3> genreCombo_;
    std::array<QCheckBox*, 3> modGenreCheck_;
    QFrame* bevel_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};
