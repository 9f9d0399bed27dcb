/*
 * Words the questions an album build puts to the user and routes each to whoever answers it. The
 * free functions at the end are the way in: prompts carried by the environment answer first, and
 * without them a temporary MessagePrompts on the environment's Ui shows a warning box. The wording
 * is kept apart from the asking, so other prompts can answer without any text.
 */
#include "output/AlbumPrompts.h"

#include "output/OutputEnvironment.h"
#include "platform/Ui.h"

QString ClearFolderQuestion(const QString& shownFolder)
{
    return QStringLiteral("You have chosen to clear the destination path for your album. "
                          "Are you sure that you want to delete all files from ") +
           shownFolder + u'?';
}

QString OverwriteQuestion(const QString& fileName)
{
    return QStringLiteral("The file ") + fileName + QStringLiteral(" already exists. Overwrite it?");
}

QString DiscPrompt(const QString& discName)
{
    return QStringLiteral("Please enter the disc labelled \"") + discName + u'"';
}

bool MessagePrompts::ConfirmClearFolder(const QString& shownFolder)
{
    // Compared with Yes, not with No, so whatever else the box returns leaves the folder's files
    // alone.
    return ui_.Message(Ui::Kind::Warning, ClearFolderQuestion(shownFolder), Ui::Yes | Ui::No) == Ui::Yes;
}

bool MessagePrompts::ConfirmOverwrite(const QString& fileName)
{
    return ui_.Message(Ui::Kind::Warning, OverwriteQuestion(fileName), Ui::Yes | Ui::No) == Ui::Yes;
}

bool MessagePrompts::AskForDisc(const QString& discName)
{
    return ui_.Message(Ui::Kind::Warning, DiscPrompt(discName), Ui::Ok | Ui::Cancel) == Ui::Ok;
}

bool ConfirmClearFolder(OutputEnvironment& env, const QString& shownFolder)
{
    return env.Prompts ? env.Prompts->ConfirmClearFolder(shownFolder)
                       : MessagePrompts(env.Ui).ConfirmClearFolder(shownFolder);
}

bool ConfirmOverwrite(OutputEnvironment& env, const QString& fileName)
{
    return env.Prompts ? env.Prompts->ConfirmOverwrite(fileName) : MessagePrompts(env.Ui).ConfirmOverwrite(fileName);
}

bool AskForDisc(OutputEnvironment& env, const QString& discName)
{
    return env.Prompts ? env.Prompts->AskForDisc(discName) : MessagePrompts(env.Ui).AskForDisc(discName);
}
