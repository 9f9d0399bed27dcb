#include "platform/ProgramFiles.h"

#include <QFileInfo>

QString SettingsPathFor(const QString& programPath)
{
    const QFileInfo info(programPath);
    QString base = info.filePath();
    if (!info.suffix().isEmpty())
        base.chop(info.suffix().size() + 1);
    return base + QStringLiteral(".INI");
}

QString ResolveBesideProgram(const QString& value, const QString& programFolder)
{
    if (value.contains(QLatin1Char('\\')) || value.contains(QLatin1Char('/')))
        return value;
    QString folder = programFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + value;
}
