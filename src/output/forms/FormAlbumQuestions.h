#pragma once

#include "output/AlbumQuestions.h"

class TfrmPath;
class Ui;

// The window's answer to an album's folder question: the album folder dialog.
class FormAlbumQuestions : public AlbumQuestions {
public:
    FormAlbumQuestions(Ui& ui, TfrmPath& form) : ui_(ui), form_(form) {}

    std::optional<AlbumSettings> AskAlbumFolder(const AlbumSettings& proposed) override;

private:
    Ui& ui_;
    TfrmPath& form_;
};
