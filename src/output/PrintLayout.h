#pragma once

#include "browser/ColumnIndex.h"

#include <QString>
#include <QStringList>
#include <vector>

class TrackGrid;

// One drawing step of a printed page, in the printer's device pixels from the
// top left corner of the printable area.
struct PrintStep {
    enum class Kind { Text, Rule };
    Kind Type = Kind::Text;
    int X = 0;   // a text's left edge, a rule's start
    int Y = 0;   // a text's top edge
    int X2 = 0;  // a rule's end
    int Y2 = 0;
    QString Text;

    static PrintStep TextAt(int x, int y, const QString& text) { return {Kind::Text, x, y, 0, 0, text}; }
    static PrintStep Rule(int x1, int y1, int x2, int y2) { return {Kind::Rule, x1, y1, x2, y2, {}}; }
    bool operator==(const PrintStep&) const = default;
};
using PrintPage = std::vector<PrintStep>;

// The printable page and the height of a line of the print font on it.
struct PageMetrics {
    int PageWidth = 0;
    int PageHeight = 0;
    int LineHeight = 1;
};

// The grid in view and what the header names.
struct PrintSource {
    const TrackGrid* Grid = nullptr;
    const ColumnIndex* Columns = nullptr;
    bool IsTrackGrid = true;  // a row without folder text prints "<Root>" only there
    QString CatalogName;      // the catalogue's file name, without its folder
};

// The listing as a ruled table: every grid row from row 1 becomes one line,
// the grid columns from 1 on are printed in grid order, their screen widths
// scaled to the page width, and every page starts with the same header.
class PrintLayout {
public:
    PrintLayout(const PrintSource& source, const PageMetrics& metrics);

    const PageMetrics& Metrics() const { return metrics_; }
    int LinesPerPage() const { return linesPerPage_; }
    // Table rows start at line 3; a page holds LinesPerPage - 3 of them (one
    // at least, on a page too short for its header).
    int RowsPerPage() const { return rowsPerPage_; }
    double Scale() const { return scale_; }
    int H() const { return h_; }
    // Left edge of each printed column's text; X()[0] is grid column 1.
    const std::vector<int>& X() const { return x_; }

    // A page is begun when the previous one is full, and no page holds only
    // the header: a listing that fills its last page exactly ends there.
    int PageCount() const;
    PrintPage Page(int index) const;
    // The texts of one grid row in printed column order, without the lead spaces.
    QStringList RowTexts(int row) const;

private:
    void AddHeader(PrintPage& page) const;

    PrintSource source_;
    PageMetrics metrics_;
    std::vector<int> cols_;  // printed grid columns
    int linesPerPage_ = 0;
    int rowsPerPage_ = 1;
    double scale_ = 1.0;
    int h_ = 0;
    std::vector<int> x_;
};
