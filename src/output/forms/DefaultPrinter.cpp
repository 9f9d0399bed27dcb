#include "output/forms/DefaultPrinter.h"

#include "output/print/PrintPainter.h"
#include "platform/Errors.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

void PrintListingOnDefaultPrinter(const PrintSource& source)
{
    // Without a print server Qt hands back a null printer, and a QPrinter for
    // it would silently become a PDF printer without a file.
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw JukoraError(QStringLiteral("No default printer is set up"));
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(source.CatalogName);
    PrintListingOn(printer, info.printerName(), source);
}

void PrintListingOn(QPrinter& printer, const QString& name, const PrintSource& source)
{
    const JukoraError refused(QStringLiteral("The printer ") + name + QStringLiteral(" refused the job"));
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
