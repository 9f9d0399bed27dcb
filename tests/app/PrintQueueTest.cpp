// The window's Print on a real print queue: a private CUPS server whose
// default queue writes each job into a file, as it arrived.
#include "PrintServer.h"
#include "WindowFixture.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Fills the catalogue before any window exists; each test calls Start itself once its queue is set
// up. Without a working server the process is left alone and the tests skip.
class PrintQueueTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        AddDisc(1, "Rock CD");
        AddDisc(2, "Jazz CD");
        // Inserted out of alphabetical order, so the sorted printout proves that printing orders
        // the rows.
        for (const char* title : {"Gamma", "Alpha", "Beta"})
            AddTrack({title, "Of " + QString(title), "Band", 1, -1, ":\\Music\\"});
        AddTrack({"Delta", "Live", "Trio", 2, -1, ":\\"});
        if (server.Problem().isEmpty())
            server.UseInThisProcess();
    }

    PrintServer server;
};

TEST_F(PrintQueueTest, PrintReachesTheDefaultQueueWithEveryRowAsTheCommandPrintsThem)
{
    SKIP_WITHOUT_PRINT_SERVER(server);
    const QString job = dir.filePath("office.job");
    // AddQueue returns the error text, empty on success; the last argument makes the queue the
    // default.
    ASSERT_EQ(server.AddQueue("Office", job, true), "");
    Start();
    Trigger("printAction");
    // Zero means that each start of the busy state was matched by an end.
    EXPECT_EQ(ui.BusyDepth, 0);
    ASSERT_TRUE(PrintServer::WaitForFile(job)) << "no job reached the queue";
    EXPECT_EQ(server.Jobs("Office").size(), 1);

    const QString pdf = dir.filePath("listing.pdf");
    QProcess cli;
    // The command gets a settings file this test never creates.
    cli.start(JUKORA_CLI, {"--settings", dir.filePath("none.INI"), "--catalog", CatalogPath(), "print", "--pdf", pdf});
    ASSERT_TRUE(cli.waitForFinished(30000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const QStringList printed = PdfLines(job);
    EXPECT_EQ(printed, PdfLines(pdf));
    // Three lines precede the table rows and four tracks follow, hence seven lines and the mid(3)
    // below.
    ASSERT_EQ(printed.size(), 7);
    EXPECT_EQ(printed.mid(3),
              (QStringList{"Music\\ Alpha Of Alpha Band N/A Rock CD", "Music\\ Beta Of Beta Band N/A Rock CD",
                           "Music\\ Gamma Of Gamma Band N/A Rock CD", "<Root> Delta Live Trio N/A Jazz CD"}))
        << printed.join('\n').toStdString();
}

TEST_F(PrintQueueTest, AQueueThatRejectsJobsIsReportedAndGetsNone)
{
    SKIP_WITHOUT_PRINT_SERVER(server);
    const QString job = dir.filePath("closed.job");
    ASSERT_EQ(server.AddQueue("Closed", job, true), "");
    // The queue still exists as the default one, but now turns jobs away.
    ASSERT_EQ(server.Run("cupsreject", {"Closed"}), 0);
    Start();
    ui.ExpectError("The printer Closed refused the job");
    Trigger("printAction");
    EXPECT_EQ(ui.BusyDepth, 0);
    EXPECT_EQ(server.Jobs("Closed"), QStringList());
    EXPECT_FALSE(QFile::exists(job));
}

}  // namespace
