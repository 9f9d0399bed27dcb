#include "output/CopyTrackFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(CopyTrackFile, ANameAsLongAsAFolderAllowsIsCopied)
{
    QTemporaryDir dir;
    // 80 three-byte characters and ".mp3": 244 bytes, well within the 255 a
    // name may have, too long for a temporary name built on it.
    const QString name = QString(80, QChar(0x65E5)) + ".mp3";
    ASSERT_EQ(QFile::encodeName(name).size(), 244);
    const QString source = dir.filePath("source/" + name);
    QDir().mkpath(dir.filePath("source"));
    QDir().mkpath(dir.filePath("album"));
    {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("song");
    }
    const QString target = dir.filePath("album/" + name);
    CopyTrackFile(source, target);
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "song");
    EXPECT_EQ(QDir(dir.filePath("album")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{name});
}

}  // namespace
