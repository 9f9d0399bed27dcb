/*
 * Decides where the settings and the catalogue live, and puts a first catalogue in place for an
 * installed program. Files found beside the program win; otherwise the XDG folders of the user are
 * used, with a template from the shared folder. FindProgramLocations only works out paths, and
 * PrepareProgramLocations then makes the folder and the copy.
 */
#include "platform/ProgramFiles.h"

#include "platform/NativeNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QString AppFolder = QStringLiteral("JukoraCataloger");
// An installed program's shared files, from its bin folder.
const QString SharedFolderFromBin = QStringLiteral("../share/jukora-cataloger");

// An XDG base folder: the variable when it holds an absolute path, else the
// fallback under the home folder.
QString XdgFolder(const QProcessEnvironment& env, const QString& variable, const QString& fallback)
{
    const QString value = env.value(variable);
    // A relative value is ignored as if unset. With HOME as /home/u and no variable, ".config"
    // gives /home/u/.config.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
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
    // Only the last suffix goes, with its dot: "tool.bin" gives "tool.INI" and "tool" gives the
    // same.
    if (!info.suffix().isEmpty())
        base.chop(info.suffix().size() + 1);
    return base + QStringLiteral(".INI");
}

QString ResolveBesideProgram(const QString& value, const QString& programFolder)
{
    // A value with either kind of slash already names a place and is returned unchanged.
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
    // Either file is enough to keep both locations here, even when the other does not exist yet.
    if (QFileInfo::exists(beside.filePath(settingsName)) || QFileInfo::exists(beside.filePath(DefaultCatalogName)))
        return {beside.absoluteFilePath(settingsName), beside.absolutePath(), QString()};
    const QString config = XdgFolder(env, QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral(".config"));
    const QString data = XdgFolder(env, QStringLiteral("XDG_DATA_HOME"), QStringLiteral(".local/share"));
    return {config + QLatin1Char('/') + AppFolder + QLatin1Char('/') + settingsName,
            data + QLatin1Char('/') + AppFolder,
            QDir::cleanPath(beside.absoluteFilePath(SharedFolderFromBin) + QLatin1Char('/') + DefaultCatalogName)};
}

QString PrepareProgramLocations(const ProgramLocations& locations, const QString& catalogPath)
{
    if (locations.BesideProgram())
        return QString();
    const QFileInfo catalog(catalogPath);
    // The template is copied only for a catalogue that does not exist yet and belongs in the
    // standard folder. An empty result means there is nothing to report.
    if (NativeExists(catalogPath) || catalog.absolutePath() != QDir(locations.CatalogFolder).absolutePath() ||
        !QFileInfo::exists(locations.TemplateCatalog))
        return QString();
    if (!QDir().mkpath(locations.CatalogFolder))
        return QStringLiteral("Unable to create the folder %1").arg(QDir::toNativeSeparators(locations.CatalogFolder));
    // Never replacing a file, by the catalogue's bytes (QFile::copy would
    // name another file for a name that is not UTF-8), and the user's to write.
    QFile source(locations.TemplateCatalog);
    if (!source.open(QIODevice::ReadOnly))
        return QString();
    // O_EXCL makes the open fail if the file has appeared since the check above, so the unlink
    // below can only remove a file made here.
    const int fd = ::open(NativeBytes(catalogPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return QString();
    QFile copy;
    // On success the QFile owns the descriptor and closes it; when the open fails it is still ours
    // to close.
    if (!copy.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
        ::close(fd);
    const QByteArray data = source.readAll();
    const bool whole = copy.isOpen() && copy.write(data) == data.size() && copy.flush();
    copy.close();
    // A partial copy must go, or the next call would find it, take it for an existing catalogue
    // and leave it.
    if (!whole)
        ::unlink(NativeBytes(catalogPath).constData());
    return QString();
}
