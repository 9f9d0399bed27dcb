/*
 * Checks that print jobs which cannot start end in a JukoraError that names the cause.
 */
#include "output/forms/DefaultPrinter.h"
#include "browser/TrackGrid.h"
#include "platform/Errors.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <gtest/gtest.h>

namespace {

// Returns the error's message, or an empty string if the job throws nothing; exceptions of other
// types pass through to the test runner.
QString FailureOf(const std::function<void()>& job)
{
    try {
        job();
    } catch (const JukoraError& e) {
        return e.Message();
    }
    return {};
}

class DefaultPrinterTest : public ::testing::Test {
protected:
    DefaultPrinterTest() { grid.SetColCount(10); }

    TrackGrid grid;
    ColumnIndex columns;
    PrintSource source{&grid, &columns, true, "FileCatalog.mdb"};
};

TEST_F(DefaultPrinterTest, NoDefaultPrinterIsReportedAsSuch)
{
    // With a default printer the call would try a real job, so the test is skipped there.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer";
    EXPECT_EQ(FailureOf([&] { PrintListingOnDefaultPrinter(source); }), "No default printer is set up");
}

TEST_F(DefaultPrinterTest, APrinterThatCannotBeginRefusesTheJob)
{
    // A PDF printer without a file: the painter cannot begin on it.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString());
    // The printer object is never given this name; the message takes it from the argument.
    EXPECT_EQ(FailureOf([&] { PrintListingOn(printer, "Office Laser", source); }),
              "The printer Office Laser refused the job");
}

}  // namespace
