/*
 * Paints the listing as a PDF into a save file and commits it only after every page was accepted;
 * an earlier return leaves the commit out, so the target keeps its former state.
 */
#include "output/print/PdfListing.h"

#include "output/print/PrintPainter.h"
#include "platform/SafeWrite.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

QString WritePdfListing(const QString& fileName, const PrintSource& source)
{
    NativeSaveFile saved(fileName);
    QSaveFile& file = saved.File();
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        writer.setTitle(source.CatalogName);
        QPainter painter;
        if (!painter.begin(&writer))
            return QStringLiteral("the PDF writer cannot begin");
        const QFont font = PrintFont();
        painter.setFont(font);
        const PrintLayout layout(source, MeasurePage(writer, font));
        const bool whole = PaintPrintLayout(painter, writer, layout);
        // Ending the painter makes the writer put out the rest of the document, so it must come
        // before Commit.
        painter.end();
        if (!whole)
            return QStringLiteral("the PDF writer refused a page");
    }
    return saved.Commit();
}
