/*
 * Decides where the settings and catalogues live and gives a new user a first catalogue.
 * FindProgramLocations chooses between two layouts; an empty TemplateCatalog marks the one beside
 * the program, and PrepareProgramLocations relies on that mark to do nothing there. Only
 * PrepareProgramLocations changes the disc, and it makes the catalogue folder alone, not the one
 * for the settings.
 */
#include "platform/ProgramFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString AppFolder = QStringLiteral("JukoraCataloger");
// An installed program's shared files, from its bin folder.
const QString SharedFolderFromBin = QStringLiteral("../share/jukora-cataloger");

// An XDG base folder: the variable when it holds an absolute path, else the
// fallback under the home folder.
QString XdgFolder(const QProcessEnvironment& env, const QString& variable, const QString& fallback)
{
    const QString value = env.value(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    // HOME of the environment passed in comes first, so a caller that supplies its own environment
    // decides the result.
    QString home = env.value(QStringLiteral("HOME"));
    if (home.isEmpty())
        home = QDir::homePath();
    return QDir::cleanPath(home + QLatin1Char('/') + fallback);
}

}  // namespace

QString SettingsPathFor(const QString& programPath)
{
    const QFileInfo info(programPath);
    QString base = info.filePath();
    // Only the part after the last dot goes, together with the dot: "my.tool.exe" gives
    // "my.tool.INI".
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

ProgramLocations LocationsBesideProgram(const QString& programPath)
{
    const QFileInfo program(programPath);
    return {SettingsPathFor(program.absoluteFilePath()), program.absolutePath(), QString()};
}

ProgramLocations FindProgramLocations(const QString& programFolder, const QString& settingsName,
                                      const QProcessEnvironment& env)
{
    const QDir beside(programFolder);
    // Either file is enough, so a folder holding just the catalogue still counts as portable and
    // its settings path may name a file that does not exist yet.
    if (QFileInfo::exists(beside.filePath(settingsName)) || QFileInfo::exists(beside.filePath(DefaultCatalogName)))
        return {beside.absoluteFilePath(settingsName), beside.absolutePath(), QString()};
    const QString config = XdgFolder(env, QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral(".config"));
    const QString data = XdgFolder(env, QStringLiteral("XDG_DATA_HOME"), QStringLiteral(".local/share"));
    // With the program in /usr/bin the template becomes
    // /usr/share/jukora-cataloger/FileCatalog.mdb, once cleanPath has folded the "..".
    return {config + QLatin1Char('/') + AppFolder + QLatin1Char('/') + settingsName,
            data + QLatin1Char('/') + AppFolder,
            QDir::cleanPath(beside.absoluteFilePath(SharedFolderFromBin) + QLatin1Char('/') + DefaultCatalogName)};
}

QString PrepareProgramLocations(const ProgramLocations& locations, const QString& catalogPath)
{
    if (locations.BesideProgram())
        return QString();
    const QFileInfo catalog(catalogPath);
    // The folders are compared as text without resolving links, so a catalogue reached by another
    // spelling gets no template.
    if (catalog.exists() || catalog.absolutePath() != QDir(locations.CatalogFolder).absolutePath() ||
        !QFileInfo::exists(locations.TemplateCatalog))
        return QString();
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(locations.CatalogFolder))
        return QStringLiteral("Unable to create the folder %1").arg(QDir::toNativeSeparators(locations.CatalogFolder));
    // QFile::copy never replaces a file, and the copy must be the user's to write.
    if (QFile::copy(locations.TemplateCatalog, catalogPath))
        QFile::setPermissions(catalogPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return QString();
}
