#include "platform/SafeWrite.h"
#include "platform/NativeNames.h"

#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>

QString CommitSaveFile(QSaveFile& file)
{
    // QSaveFile::commit() only sees errors of writes that went through to the
    // file, not of the buffer it flushes on closing.
    if (file.error() != QFileDevice::NoError || !file.flush()) {
        QString why = file.errorString();
        file.cancelWriting();
        file.commit();
        return why;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

QString WriteFileAtomically(const QString& path, const QByteArray& data, bool directWriteFallback)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(directWriteFallback);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(data) != data.size()) {
        QString why = file.errorString();
        file.cancelWriting();
        file.commit();
        return why;
    }
    return CommitSaveFile(file);
}

bool IsSameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    struct stat sa {
    }, sb{};
    if (::stat(NativeBytes(a).constData(), &sa) != 0 || ::stat(NativeBytes(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

QString ProtectedFiles::RefusalFor(const QString& path) const
{
    if (IsSameFile(path, CatalogFile))
        return QStringLiteral("%1 is the open catalogue: choose another name").arg(path);
    if (IsSameFile(path, SettingsFile))
        return QStringLiteral("%1 is the settings file: choose another name").arg(path);
    return {};
}
