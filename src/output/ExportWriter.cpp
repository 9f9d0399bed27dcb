/*
 * Builds CSV or JSON text in a memory block and passes it to the device whenever the block has
 * reached 64 KB. The constructor opens the document, Write adds a record and Finish closes it, so
 * Finish must come last and only once: without it the tail of the output stays in memory and JSON
 * lacks its closing bracket. A failed write is remembered, and later blocks are dropped.
 */
#include "output/ExportWriter.h"

#include <QFileDevice>
#include <QIODevice>

namespace {

constexpr qsizetype BlockSize = 1 << 16;

}  // namespace

const std::array<const char*, ExportRecord::FieldCount>& ExportFieldNames()
{
    static const std::array<const char*, ExportRecord::FieldCount> names{
        "Disc", "Folder", "File", "Type", "Track", "Artist", "Album", "Genre1", "Genre2", "Genre3", "SizeKB"};
    return names;
}

ExportWriter::ExportWriter(QIODevice& device, ExportFormat format) : device_(device), format_(format)
{
    // The size is tested only after a whole record, so the block can run past BlockSize; the extra
    // 4096 bytes take up a short overrun without a new allocation.
    block_.reserve(BlockSize + 4096);
    if (format_ == ExportFormat::Json) {
        block_.append('[');
        return;
    }
    for (const char* name : ExportFieldNames()) {
        if (block_.size() > 0)
            block_.append(',');
        block_.append(name);
    }
    block_.append("\r\n");
}

void ExportWriter::Write(const ExportRecord& record)
{
    const auto& names = ExportFieldNames();
    if (format_ == ExportFormat::Csv) {
        for (int f = 0; f < ExportRecord::FieldCount; ++f) {
            if (f > 0)
                block_.append(',');
            CsvField(record.Values[f]);
        }
        block_.append("\r\n");
    } else {
        // The separator goes before the object, so none is left dangling after the last one.
        // count_ is raised further down and is still 0 for the first record.
        block_.append(count_ == 0 ? "\n{" : ",\n{");
        for (int f = 0; f < ExportRecord::FieldCount; ++f) {
            if (f > 0)
                block_.append(", ");
            block_.append('"').append(names[f]).append("\": ");
            // SizeKB goes out bare, which is valid JSON only because the record holds plain digits
            // or nothing.
            if (f != ExportRecord::SizeKB)
                JsonString(record.Values[f]);
            else if (record.Values[f].isEmpty())
                block_.append("null");
            else
                block_.append(record.Values[f]);
        }
        block_.append('}');
    }
    ++count_;
    if (block_.size() >= BlockSize)
        Flush();
}

// Copies the value in runs, each ending with a quote just found, to which a second one is added:
// 5" disc becomes "5"" disc".
void ExportWriter::CsvField(const QByteArray& value)
{
    bool quoted = false;
    for (char c : value)
        if (c == ',' || c == '"' || c == '\r' || c == '\n') {
            quoted = true;
            break;
        }
    if (!quoted) {
        block_.append(value);
        return;
    }
    block_.append('"');
    qsizetype from = 0;
    for (qsizetype i = 0; i < value.size(); ++i)
        if (value[i] == '"') {
            block_.append(value.constData() + from, i + 1 - from).append('"');
            from = i + 1;
        }
    block_.append(value.constData() + from, value.size() - from).append('"');
}

void ExportWriter::JsonString(const QByteArray& value)
{
    static const char hex[] = "0123456789abcdef";
    block_.append('"');
    qsizetype from = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // Read as unsigned, so the bytes of multi-byte UTF-8 characters (0x80 and up) pass the
        // test below unchanged instead of counting as negative.
        const uchar c = uchar(value[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        block_.append(value.constData() + from, i - from);
        from = i + 1;
        switch (c) {
        case '"':
            block_.append("\\\"");
            break;
        case '\\':
            block_.append("\\\\");
            break;
        case '\n':
            block_.append("\\n");
            break;
        case '\r':
            block_.append("\\r");
            break;
        case '\t':
            block_.append("\\t");
            break;
        default: {
            const char escaped[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
            block_.append(escaped, sizeof escaped);
        }
        }
    }
    block_.append(value.constData() + from, value.size() - from).append('"');
}

void ExportWriter::Flush()
{
    // A short write counts as a failure too.
    if (!failed_ && !block_.isEmpty() && device_.write(block_) != block_.size()) {
        failed_ = true;
        error_ = device_.errorString();
    }
    // Emptied after a failure as well, so the block does not grow while a caller goes on writing.
    block_.truncate(0);
}

bool ExportWriter::Finish()
{
    if (format_ == ExportFormat::Json)
        block_.append(count_ == 0 ? "]\n" : "\n]\n");
    Flush();
    // A file device buffers on its own, so a full disk may show only when that buffer is flushed.
    if (auto* file = qobject_cast<QFileDevice*>(&device_); file && !failed_ && !file->flush()) {
        failed_ = true;
        error_ = file->errorString();
    }
    return !failed_;
}
