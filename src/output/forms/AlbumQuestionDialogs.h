#pragma once

#include "output/AlbumQuestions.h"

class AlbumFolderDialog;
class WindowUi;

// The window's answer to an album's folder question: the album folder dialog.
class AlbumQuestionDialogs : public AlbumQuestions {
public:
    AlbumQuestionDialogs(WindowUi& ui, AlbumFolderDialog& form) : ui_(ui), form_(form) {}

    std::optional<AlbumSettings> AskAlbumFolder(const AlbumSettings& proposed) override;

private:
    WindowUi& ui_;
    AlbumFolderDialog& form_;
};
