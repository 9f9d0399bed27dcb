/*
 * Checks the copying of a single song on a real file system: that a very long name leaves just the
 * finished copy behind, and which permission bits the copy receives. Both cases work in their own
 * temporary folder, and the second sets the process-wide umask for its duration.
 */
#include "output/CopyTrackFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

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
    // Hidden entries are included, so a temporary file left beside the copy would be found.
    EXPECT_EQ(QDir(dir.filePath("album")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{name});
}

TEST(CopyTrackFile, ACopyKeepsTheSourcesPermissionsPlusTheOwnersWrite)
{
    QTemporaryDir dir;
    // A fixed mask makes the results the same everywhere: 0777 loses the write bits of group and
    // others and gives 0755.
    const mode_t savedMask = umask(022);
    struct Case {
        mode_t Source, Copy;
    };
    // The owner's write bit is added, so 0444 gives 0644 and 0400 gives 0600. The set-user-ID bit
    // of 04755 is not carried over.
    for (const Case c : {Case{0600, 0600}, Case{0640, 0640}, Case{0444, 0644}, Case{0400, 0600}, Case{0777, 0755},
                         Case{04755, 0755}}) {
        const QString source = dir.filePath("song.mp3");
        const QString target = dir.filePath("copy.mp3");
        // Both files go before each round: a read-only source from the last round could refuse to
        // be opened for writing, and an old target could pass on its mode.
        QFile::remove(source);
        QFile::remove(target);
        {
            QFile f(source);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("song");
        }
        // The mode is set after the contents are written, since the 0444 and 0400 sources are not
        // writable.
        ASSERT_EQ(chmod(QFile::encodeName(source).constData(), c.Source), 0);
        CopyTrackFile(source, target);
        struct stat st {};
        ASSERT_EQ(stat(QFile::encodeName(target).constData(), &st), 0);
        // The mask 07777 keeps the set-ID and sticky bits in the comparison, without which the
        // 04755 case would prove less.
        EXPECT_EQ(st.st_mode & 07777, c.Copy) << std::oct << "source " << c.Source;
    }
    umask(savedMask);
}

}  // namespace
