#pragma once

#include <QByteArray>
#include <QString>
#include <array>

class QIODevice;

enum class ExportFormat { Csv, Json };

// One exported track: its fields as UTF-8, in the order of ExportFieldNames.
// SizeKB holds decimal digits, or nothing when the size is not known.
struct ExportRecord {
    enum Field { Disc, Folder, File, Type, Track, Artist, Album, Genre1, Genre2, Genre3, SizeKB, FieldCount };
    std::array<QByteArray, FieldCount> Values;
};

// "Disc", "Folder", ... "SizeKB": the CSV header and the JSON keys.
const std::array<const char*, ExportRecord::FieldCount>& ExportFieldNames();

// Writes the records as CSV (RFC 4180: a header line, CRLF line ends, a field
// quoted when it holds a comma, a quote, a CR or an LF, quotes doubled) or as
// one JSON array of objects (SizeKB a number or null, every other value a
// string). UTF-8 without a byte order mark. Texts are written as they are:
// the export is the data, so nothing is altered to please a spreadsheet.
// Output goes to the device in large blocks; the first failed write is kept
// and nothing more is written.
class ExportWriter {
public:
    ExportWriter(QIODevice& device, ExportFormat format);

    void Write(const ExportRecord& record);
    // Ends the document and flushes it; false when a write failed.
    bool Finish();

    qint64 Count() const { return count_; }
    bool Failed() const { return failed_; }
    QString ErrorString() const { return error_; }

private:
    void CsvField(const QByteArray& value);
    void JsonString(const QByteArray& value);
    void Flush();

    QIODevice& device_;
    ExportFormat format_;
    QByteArray block_;
    qint64 count_ = 0;
    bool failed_ = false;
    QString error_;
};
