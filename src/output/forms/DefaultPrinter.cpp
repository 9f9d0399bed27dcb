#include "output/forms/DefaultPrinter.h"

#include "output/print/PrintPainter.h"
#include "platform/Errors.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cups/cups.h>

namespace {

// Qt hands the finished job to CUPS without reading CUPS' answer, so a job
// for a queue that rejects jobs would vanish without a word: ask first. A
// stopped queue still accepts jobs and holds them until it is started.
bool QueueRejectsJobs(const QString& printerName)
{
    const QByteArray name = printerName.section(QLatin1Char('/'), 0, 0).toUtf8();
    const QByteArray instance = printerName.section(QLatin1Char('/'), 1).toUtf8();
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    const cups_dest_t* dest =
        cupsGetDest(name.constData(), instance.isEmpty() ? nullptr : instance.constData(), count, dests);
    const char* accepting =
        dest ? cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options) : nullptr;
    const bool rejects = accepting && qstrcmp(accepting, "false") == 0;
    cupsFreeDests(count, dests);
    return rejects;
}

JukoraError RefusedJob(const QString& printerName)
{
    return JukoraError(QStringLiteral("The printer ") + printerName + QStringLiteral(" refused the job"));
}

}  // namespace

void PrintListingOnDefaultPrinter(const PrintSource& source)
{
    // Without a print server Qt hands back a null printer, and a QPrinter for
    // it would silently become a PDF printer without a file.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw JukoraError(QStringLiteral("No default printer is set up"));
    if (QueueRejectsJobs(info.printerName()))
        throw RefusedJob(info.printerName());
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(source.CatalogName);
    PrintListingOn(printer, info.printerName(), source);
}

void PrintListingOn(QPrinter& printer, const QString& name, const PrintSource& source)
{
    const JukoraError refused = RefusedJob(name);
    QPainter painter;
    if (!painter.begin(&printer))
        throw refused;
    const QFont font = PrintFont();
    painter.setFont(font);
    const PrintLayout layout(source, MeasurePage(printer, font));
    if (!PaintPrintLayout(painter, printer, layout)) {
        printer.abort();
        throw refused;
    }
    if (!painter.end())
        throw refused;
}
