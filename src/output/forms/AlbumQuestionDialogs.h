#pragma once

#include "output/AlbumQuestions.h"

class AlbumFolderDialog;
class Ui;

// The window's answer to an album's folder question: the album folder dialog.
class AlbumQuestionDialogs : public AlbumQuestions {
public:
    AlbumQuestionDialogs(Ui& ui, AlbumFolderDialog& form) : ui_(ui), form_(form) {}

    std::optional<AlbumSettings> AskAlbumFolder(const AlbumSettings& proposed) override;

private:
    Ui& ui_;
    AlbumFolderDialog& form_;
};
