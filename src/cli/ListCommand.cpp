/*
 * Writes track rows as escaped text lines, by two routes. WriteGridRows walks a loaded grid and
 * gathers its rows in a RowWriter, which passes them on in blocks; RunListCommand lets the
 * workspace fill a TrackListing and writes its text in one go. Both end in WriteText, which puts
 * UTF-8 bytes on the stream's device.
 */
#include "cli/ListCommand.h"

#include "cli/CommandWorkspace.h"
#include "cli/Commands.h"

#include "browser/TrackGrid.h"
#include "browser/TrackListing.h"
#include "platform/Errors.h"

#include <QIODevice>

// Copies the value in runs: from marks the first character not yet written, and the loop stops
// only at one that needs an escape. For a, tab, b it stops at i = 1, appends "a" and then "\t",
// sets from to 2, and the last append brings "b".
void AppendEscapedField(QString& out, const QString& value)
{
    qsizetype from = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        // Only 0x00 to 0x1f, the backslash and 0x7f are escaped; characters from 0x80 up pass
        // through as they are.
        if (c >= 0x20 && c != u'\\' && c != 0x7f)
            continue;
        out.append(QStringView(value).mid(from, i - from));
        switch (c) {
        case u'\\':
            out.append(QLatin1StringView("\\\\"));
            break;
        case u'\t':
            out.append(QLatin1StringView("\\t"));
            break;
        case u'\n':
            out.append(QLatin1StringView("\\n"));
            break;
        case u'\r':
            out.append(QLatin1StringView("\\r"));
            break;
        default:
            out.append(QLatin1StringView("\\x"));
            // Two digits are enough, as no character above 0x7f gets here; the padding turns 0x07
            // into "07".
            out.append(QString::number(c, 16).rightJustified(2, u'0'));
        }
        from = i + 1;
    }
    out.append(QStringView(value).mid(from));
}

QString EscapeField(const QString& value)
{
    QString out;
    out.reserve(value.size());
    AppendEscapedField(out, value);
    return out;
}

namespace {

void WriteText(const QByteArray& text, QTextStream& out)
{
    // Text still held in the stream's own buffer has to go out first, or the bytes written
    // straight to the device would overtake it.
    out.flush();
    // A stream over a QString has no device, so the bytes are decoded and go through the stream
    // instead.
    if (QIODevice* device = out.device())
        device->write(text);
    else
        out << QString::fromUtf8(text);
    out.flush();
}

// Rows go out as UTF-8 in large blocks, each cell encoded straight into the
// block: a million rows make ten million cells.
class RowWriter {
public:
    // The block is flushed only after a row has taken it to BlockSize or beyond; the extra 4096
    // bytes give that last row room without a reallocation.
    explicit RowWriter(QTextStream& out) : out_(out) { block_.reserve(BlockSize + 4096); }
    // Writes the rows left in a block that never filled up.
    ~RowWriter() { Flush(); }

    void Row(const TrackGrid& grid, const ColumnIndex& columns, int row)
    {
        AppendGridRowText(block_, grid, columns, row);
        if (block_.size() >= BlockSize)
            Flush();
    }
    void EmptyLine() { block_.append('\n'); }
    void Flush()
    {
        if (block_.isEmpty())
            return;
        WriteText(block_, out_);
        // Empties the block but keeps its memory for the next rows.
        block_.truncate(0);
    }

private:
    static constexpr qsizetype BlockSize = 1 << 16;

    QTextStream& out_;
    QByteArray block_;
};

}  // namespace

void WriteGridRows(const TrackGrid& grid, const ColumnIndex& columns, QTextStream& out,
                   const std::vector<int>& breaksBefore)
{
    {
        // The inner scope ends the writer's life, and so writes its last block, before the stream
        // is flushed below.
        RowWriter writer(out);
        auto nextBreak = breaksBefore.begin();
        for (int row = 1; row < grid.RowCount(); ++row) {
            // The breaks are walked in step with the rows, so they must rise strictly from 1: with
            // 3 and 7, an empty line goes before row 3 and one before row 7. An entry that is
            // already behind the current row would never match and would hold back the ones after
            // it.
            if (nextBreak != breaksBefore.end() && *nextBreak == row) {
                writer.EmptyLine();
                ++nextBreak;
            }
            writer.Row(grid, columns, row);
        }
    }
    out.flush();
}

int RunListCommand(CliContext& context, int mode, bool ascending)
{
    // The rows go out in grid order as the query gives them, without a grid.
    CommandWorkspace command(context);
    command.Workspace.CatalogConnection().UseFromOneThread();
    if (!OpenCommandCatalogAt(command, context.CatalogPath))
        return ExitFailure;
    TrackListing listing;
    try {
        command.Workspace.ListRows(mode, ascending, listing);
    } catch (const JukoraError& e) {
        context.Err << e.Message() << Qt::endl;
        return ExitFailure;
    }
    // The listing is complete before anything is written, so an error in the query leaves the
    // output empty.
    WriteText(listing.Text(), context.Out);
    return 0;
}

int RunListCommandLine(CliContext& context, const QStringList& args)
{
    const CliCommand& self = *FindCliCommand(QStringLiteral("list"));
    QCommandLineParser parser;
    AddSortOptions(parser);
    if (const auto status = ParseCommandLine(context, self, parser, args))
        return *status;
    if (!parser.positionalArguments().isEmpty())
        return UsageError(context.Err, QStringLiteral("unknown argument to list: ") + parser.positionalArguments()[0],
                          &self);
    int mode = 9;
    bool ascending = true;
    if (!ReadSortOptions(context, self, parser, mode, ascending))
        return ExitUsage;
    // Comes after the last option check, so a usage error returns before the catalogue is
    // prepared.
    PrepareCommandCatalog(context);
    return RunListCommand(context, mode, ascending);
}
