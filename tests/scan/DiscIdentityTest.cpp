/*
 * Checks the text by which a disc in a drive is recognised: a media identity read from the device,
 * else the volume label, else a sum over the visible entries of its root folder. A temporary
 * folder serves as the root of drive D, so a sum can be worked out from planted names, sizes and
 * dates. The busy counter shows that the wait state is left on success and on error alike.
 */
#include "scan/DiscIdentity.h"

#include "FakePlatform.h"
#include "ScriptedUi.h"
#include "TestFiles.h"
#include "platform/Errors.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DiscIdentityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FakePlatform::Drive cd;
        cd.Type = Platform::DriveType::CdRom;
        cd.Root = dir.path();
        platform.Drives.insert(u'D', cd);
    }
    // Returns a reference into the platform's drive table, so a test's change is seen by the next
    // identity call.
    FakePlatform::Drive& Cd() { return platform.Drives[u'D']; }
    QString Root(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    FakePlatform platform;
    ScriptedUi ui;
};

TEST(PackDosDateTime, WorkedExample)
{
    // The date fills the high word: (2001-1980)<<9 | 5<<5 | 12 = 0x2AAC. The time fills the low
    // word: 14<<11 | 30<<5 | 20/2 = 0x73CA.
    EXPECT_EQ(PackDosDateTime(QDateTime(QDate(2001, 5, 12), QTime(14, 30, 20))), 0x2AAC73CAu);
    EXPECT_EQ(PackDosDateTime(QDateTime(QDate(2001, 5, 12), QTime(10, 0, 0))), 0x2AAC5000u);
    EXPECT_EQ(PackDosDateTime(QDateTime(QDate(2001, 5, 12), QTime(10, 0, 1))), 0x2AAC5000u);  // 2-second steps
    EXPECT_GT(PackDosDateTime(QDateTime(QDate(2044, 1, 1), QTime(0, 0))), 0x7FFFFFFFu);       // negative when signed
    // No packed form exists before 1980, so the result is 0.
    EXPECT_EQ(PackDosDateTime(QDateTime(QDate(1979, 12, 31), QTime(0, 0))), 0u);
}

TEST_F(DiscIdentityTest, RootListingSumOfTheWorkedExample)
{
    testfiles::WriteSized(Root("SONG.MP3"), 4000000);
    QDir(dir.path()).mkdir("DATA");
    testfiles::Write(Root(".hidden"), "not counted");
    testfiles::SetModified(Root("SONG.MP3"), QDateTime(QDate(2001, 5, 12), QTime(14, 30, 20)));
    testfiles::SetModified(Root("DATA"), QDateTime(QDate(2001, 5, 12), QTime(10, 0, 0)));
    // SONG.MP3 gives 715944906 + 4000000 + 8 for stamp, size and name length; DATA gives 715935744
    // + 4, as a folder adds no size. Together 1435880662.
    EXPECT_EQ(RootListingIdentity(platform, u'D'), "1435880662");
    EXPECT_EQ(ReadDiscIdentity(ui, platform, u'D'), "1435880662");
    EXPECT_EQ(ui.BusyDepth, 0);
    EXPECT_EQ(ui.MaxBusyDepth, 1);
}

TEST_F(DiscIdentityTest, RootListingEdgeCases)
{
    EXPECT_EQ(RootListingIdentity(platform, u'D'), "0");  // nothing visible
    Cd().Root.clear();
    EXPECT_EQ(RootListingIdentity(platform, u'D'), "0");  // nothing mounted
    Cd().Root = Root("missing");
    EXPECT_EQ(RootListingIdentity(platform, u'D'), "0");
    Cd().Root = dir.path();

    // 3,000,000,000 bytes count as -1294967296; a date from 2044 on is negative.
    testfiles::WriteSized(Root("BIG"), 3000000000LL);
    const QDateTime when(QDate(2050, 1, 1), QTime(0, 0));
    testfiles::SetModified(Root("BIG"), when);
    // Stamp and size are each taken as signed 32-bit values but added in 64 bits: -1943994368 -
    // 1294967296 + 3 = -3238961661.
    const qint64 expected = qint64(qint32(PackDosDateTime(when))) - 1294967296LL + 3;
    EXPECT_EQ(RootListingIdentity(platform, u'D'), QString::number(expected));
    EXPECT_TRUE(RootListingIdentity(platform, u'D').startsWith('-'));

    // A name counts one per character, as in a single-byte code page.
    QFile::remove(Root("BIG"));
    testfiles::Write(Root(QString::fromUtf8("Café")), "");
    testfiles::SetModified(Root(QString::fromUtf8("Café")), QDateTime(QDate(2001, 5, 12), QTime(10, 0, 0)));
    EXPECT_EQ(RootListingIdentity(platform, u'D'), QString::number(715935744 + 4));
}

TEST_F(DiscIdentityTest, MediaIdentityThenLabelThenSum)
{
    Cd().MediaId = "49HHV7Eb8UKF3aQiNmu1GR8vKTY-";
    Cd().Label = "MY_LABEL";
    EXPECT_EQ(ReadDiscIdentity(ui, platform, u'D'), "49HHV7Eb8UKF3aQiNmu1GR8vKTY-");
    Cd().MediaId.clear();
    EXPECT_EQ(ReadDiscIdentity(ui, platform, u'D'), "MY_LABEL");
    Cd().Label = "Audio CD";
    // "Audio CD" counts as no label, so the sum of the empty root is used.
    EXPECT_EQ(ReadDiscIdentity(ui, platform, u'D'), "0");
    Cd().Label = QString(70, u'L');
    EXPECT_EQ(ReadDiscIdentity(ui, platform, u'D'), QString(63, u'L'));

    // Only a CD drive has a label identity.
    Cd().Type = Platform::DriveType::Fixed;
    EXPECT_EQ(VolumeLabelIdentity(platform, u'D'), "");
}

TEST_F(DiscIdentityTest, DeviceThatCannotBeOpenedFailsWithItsText)
{
    Cd().DeviceError = "Cannot open the CD device /dev/sr9: No such file or directory";
    try {
        ReadDiscIdentity(ui, platform, u'D');
        FAIL() << "no error";
    } catch (const JukoraError& e) {
        EXPECT_EQ(e.Message(), Cd().DeviceError);
    }
    EXPECT_EQ(ui.BusyDepth, 0);
}

}  // namespace
