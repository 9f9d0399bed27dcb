#pragma once

#include <QString>
#include <optional>

// The album folder and whether to empty it first, as the settings keep them.
struct AlbumSettings {
    QString AlbumPath = QStringLiteral("C:\\");
    bool ClearAlbumPath = false;
};

// What an album build asks besides messages: the window answers with its
// folder dialog, the companion command from its arguments.
class AlbumQuestions {
public:
    virtual ~AlbumQuestions() = default;
    // The folder and the clearing choice, proposed from the current ones;
    // nullopt when the user cancels.
    virtual std::optional<AlbumSettings> AskAlbumFolder(const AlbumSettings& proposed) = 0;
};
