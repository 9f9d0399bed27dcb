#pragma once

#include <QDialog>

// Edits one track, or a batch of tracks, of the catalogue.
class TEditTrack : public QDialog {
    Q_OBJECT
public:
    explicit TEditTrack(QWidget* parent = nullptr);

    bool OkPressed = false;
};
