/*
 * Turns a list of paths into the player's hand-off file, or into Winamp's arguments. HandOffText
 * ends each path with CR LF without looking inside it, so TakeUnlistablePaths has to run on the
 * list before WriteHandOffFile.
 */
#include "output/HandOff.h"

#include "platform/Errors.h"
#include "platform/NativeNames.h"
#include "platform/SafeWrite.h"

#include <QFileInfo>
#include <algorithm>

QString HandOffFilePath(const QString& playerPath)
{
    // Without a slash lastIndexOf gives -1 and the name starts at 0. In "/opt/my.app/player" the
    // name starts at 12 and the last period is at 7, in a folder's name, so ".TRN" is appended to
    // the whole path.
    const int nameStart = int(playerPath.lastIndexOf(u'/')) + 1;
    const int dot = int(playerPath.lastIndexOf(u'.'));
    // A leading period makes a hidden name, not an extension.
    if (dot > nameStart)
        return playerPath.left(dot) + QStringLiteral(".TRN");
    return playerPath + QStringLiteral(".TRN");
}

QByteArray HandOffText(const QString& mode, const QStringList& paths)
{
    QByteArray text = mode.toUtf8() + "\r\n" + QByteArray::number(paths.size()) + "\r\n";
    for (const QString& p : paths)
        text += NativeBytes(p) + "\r\n";
    return text;
}

void WriteHandOffFile(const QString& playerPath, const QString& mode, const QStringList& paths)
{
    const QString path = HandOffFilePath(playerPath);
    // Written in place where no new file can be made beside it would defeat
    // the point: the player could read half a list.
    if (const QString why = WriteFileAtomically(path, HandOffText(mode, paths)); !why.isEmpty())
        throw JukoraError(QStringLiteral("Cannot write %1: %2").arg(path, why));
}

int TakeUnlistablePaths(QStringList& paths)
{
    const auto unlistable = [](const QString& path) {
        return std::any_of(path.begin(), path.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
    };
    // The list is shortened in place and the kept paths stay in order; the count is what
    // UnlistableMessage reports.
    return int(paths.removeIf(unlistable));
}

QString UnlistableMessage(int count)
{
    return QStringLiteral("%1 files were left out of the play list: their names hold line breaks or other control "
                          "characters")
        .arg(count);
}

QStringList WinAmpFileArguments(const QStringList& paths)
{
    QStringList arguments;
    for (const QString& p : paths)
        if (!p.isEmpty() && NativeExists(p))
            arguments << p;
    return arguments;
}
