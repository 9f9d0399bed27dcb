#include "CatalogFixture.h"
#include "CliRun.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The shared objects a run of the command loaded, as the dynamic loader
// reports them.
QString LoadedBy(const QStringList& args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
    const CliRun run = RunCli(args, env);
    EXPECT_EQ(run.Exit, 0) << run.Err.right(2000).toStdString();
    QStringList loaded;
    for (const QString& line : run.Err.split(u'\n'))
        if (line.contains(QLatin1String("calling init: ")))
            loaded << line.section(QLatin1String("calling init: "), 1);
    return loaded.join(u'\n');
}

// The engine of a server, TagLib, libdiscid and Qt Gui each come with their
// own dependencies: a listing of a file catalogue maps none of them, and
// print still gets Qt Gui.
TEST(CliLoadedLibraries, AListingOfAFileCatalogueLoadsNoPartItDoesNotUse)
{
    CatalogFixture db;
    db.AddDisc(1, "X", "Disc");
    db.AddTrack({});
    const QString listing = LoadedBy({"--catalog", db.Path(), "list"});
    ASSERT_TRUE(listing.contains(QLatin1String("libQt6Core.so"))) << listing.toStdString();
    for (const char* part : {"libpq.so", "libQt6Gui.so", "libtag.so", "libdiscid.so", "libjukora-"})
        EXPECT_FALSE(listing.contains(QLatin1String(part))) << part << "\n" << listing.toStdString();

    QTemporaryDir dir;
    const QString printing = LoadedBy({"--catalog", db.Path(), "print", "--pdf", dir.filePath("out.pdf")});
    EXPECT_TRUE(printing.contains(QLatin1String("libQt6Gui.so"))) << printing.toStdString();
    EXPECT_FALSE(printing.contains(QLatin1String("libpq.so"))) << printing.toStdString();
}

}  // namespace
