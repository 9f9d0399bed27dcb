#pragma once

#include <QString>

class Ui;
struct OutputEnvironment;

// The yes-or-no questions of an album build and the prompt for a CD, each by
// its own name: the window asks them as message boxes, the companion command
// answers them from its arguments, never from their wording.
class AlbumPrompts {
public:
    virtual ~AlbumPrompts() = default;
    // Whether to delete every file of the album folder before copying.
    virtual bool ConfirmClearFolder(const QString& shownFolder) = 0;
    // Whether to replace the album folder's file of that name.
    virtual bool ConfirmOverwrite(const QString& fileName) = 0;
    // Asks for the CD of that name; true once it is said to be in, false
    // when the user passes it over.
    virtual bool AskForDisc(const QString& discName) = 0;
};

// The prompts as warnings through the Ui port, as the window shows them.
class MessagePrompts : public AlbumPrompts {
public:
    explicit MessagePrompts(Ui& ui) : ui_(ui) {}
    bool ConfirmClearFolder(const QString& shownFolder) override;
    bool ConfirmOverwrite(const QString& fileName) override;
    bool AskForDisc(const QString& discName) override;

private:
    Ui& ui_;
};

// The questions' texts.
QString ClearFolderQuestion(const QString& shownFolder);
QString OverwriteQuestion(const QString& fileName);
// Please enter the disc labelled "NAME".
QString DiscPrompt(const QString& discName);

// The environment's prompts: its own, else message boxes through its Ui.
bool ConfirmClearFolder(OutputEnvironment& env, const QString& shownFolder);
bool ConfirmOverwrite(OutputEnvironment& env, const QString& fileName);
bool AskForDisc(OutputEnvironment& env, const QString& discName);
