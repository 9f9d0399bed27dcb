#pragma once

#include <cstdio>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

// Small builders for the files and folders of scan tests.
namespace testfiles {

inline QByteArray Id3Tag(const QByteArray& title, const QByteArray& artist, const QByteArray& album, int genre)
{
    QByteArray tag("TAG");
    for (const QByteArray& field : {title, artist, album})
        tag += field.left(30).leftJustified(30, '\0');
    tag += QByteArray(4, '\0') + QByteArray(30, '\0');
    tag += char(genre);
    return tag;
}

// A file with these bytes, its folders made first; a file that cannot be
// written fails the test.
inline void Write(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return;
    }
    f.write(data);
}

// A file under a folder, named by raw bytes that need not be UTF-8; returns
// its path (empty when it could not be written), which the test unlinks at the
// end: QTemporaryDir cannot remove a name it cannot spell.
inline QByteArray WriteRawName(const QString& folder, const QByteArray& name, const QByteArray& data)
{
    QByteArray path = QFile::encodeName(folder) + "/" + name;
    FILE* f = fopen(path.constData(), "wb");
    if (!f)
        return {};
    fwrite(data.constData(), 1, data.size(), f);
    fclose(f);
    return path;
}

inline void WriteSized(const QString& path, qint64 size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.resize(size);  // sparse: large sizes cost no disc space
}

// Files and folders alike.
inline void SetModified(const QString& path, const QDateTime& when)
{
    const timespec times[2] = {{when.toSecsSinceEpoch(), 0}, {when.toSecsSinceEpoch(), 0}};
    utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

}  // namespace testfiles
