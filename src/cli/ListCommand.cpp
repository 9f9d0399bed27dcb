#include "cli/ListCommand.h"

#include "cli/Commands.h"

#include "browser/TrackGrid.h"
#include "browser/ColumnLayout.h"
#include "browser/TrackLoad.h"
#include "catalog/OpenCatalog.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"

#include <QIODevice>
#include <QStringEncoder>

void AppendEscapedField(QString& out, const QString& value)
{
    qsizetype from = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        const char* escaped = c == QLatin1Char('\\') ? "\\\\"
                              : c == QLatin1Char('\t') ? "\\t"
                              : c == QLatin1Char('\n') ? "\\n"
                                                       : nullptr;
        if (!escaped)
            continue;
        out.append(QStringView(value).mid(from, i - from));
        out.append(QLatin1StringView(escaped, 2));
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

bool OpenCommandCatalog(CommandCatalog& catalog, const QString& catalogPath, QTextStream& err)
{
    const OpenOutcome outcome =
        OpenCatalogConnection(catalog.Conn, catalog.Qry, QStringLiteral("Data Source=") + catalogPath, catalog.Lists);
    if (outcome != OpenOutcome::Success) {
        err << OpenFailureMessage(outcome, catalogPath, catalog.Conn.ServerOpenError()) << Qt::endl;
        return false;
    }
    catalog.Grid.SetColCount(10);
    SetGridHeaders(catalog.Grid, catalog.Columns);
    return true;
}

bool OpenCommandCatalog(CommandCatalog& catalog, const CliContext& context)
{
    PrepareCommandCatalog(context);
    return OpenCommandCatalog(catalog, context.CatalogPath, context.Err);
}

void UseSettingsLayout(CommandCatalog& catalog, const QString& settingsPath)
{
    BuildColumnLayout(catalog.Grid, catalog.Columns, IniFile(settingsPath));
    SetGridHeaders(catalog.Grid, catalog.Columns);
}

bool LoadCommandGrid(CommandCatalog& catalog, int mode, bool ascending, QTextStream& err)
{
    TrackLoadRequest request;
    request.Mode = mode;
    request.Ascending = ascending;
    request.GenreNames = &catalog.Lists.GenreNames;
    request.GenreIds = &catalog.Lists.GenreIds;
    try {
        FillTrackGrid(catalog.Grid, catalog.Qry, catalog.Columns, request);
    } catch (const JukoraError& e) {
        err << e.Message() << Qt::endl;
        return false;
    }
    return true;
}

namespace {

// Rows go out as UTF-8 in large blocks, each cell encoded straight into the
// block: a million rows make ten million cells. The three escaped characters
// are ASCII, so escaping the encoded bytes is escaping the text.
class RowWriter {
public:
    explicit RowWriter(QTextStream& out) : out_(out) { block_.reserve(BlockSize + 4096); }
    ~RowWriter() { Flush(); }

    void Field(const QString& value)
    {
        const qsizetype start = block_.size();
        block_.resize(start + encoder_.requiredSpace(value.size()));
        char* end = encoder_.appendToBuffer(block_.data() + start, value);
        block_.truncate(end - block_.data());
        Escape(start);
    }
    void Put(char c) { block_.append(c); }
    void EndLine()
    {
        block_.append('\n');
        if (block_.size() >= BlockSize)
            Flush();
    }
    void Flush()
    {
        if (block_.isEmpty())
            return;
        if (QIODevice* device = out_.device()) {
            out_.flush();
            device->write(block_);
        } else {
            out_ << QString::fromUtf8(block_);
        }
        block_.truncate(0);
    }

private:
    static constexpr qsizetype BlockSize = 1 << 16;

    static char EscapeOf(char c) { return c == '\\' ? '\\' : c == '\t' ? 't' : c == '\n' ? 'n' : 0; }

    void Escape(qsizetype start)
    {
        qsizetype count = 0;
        for (qsizetype i = start; i < block_.size(); ++i)
            count += EscapeOf(block_[i]) != 0;
        if (count == 0)
            return;
        qsizetype from = block_.size();
        block_.resize(from + count);
        char* data = block_.data();
        for (qsizetype to = block_.size(); from > start;) {
            const char c = data[--from];
            if (const char e = EscapeOf(c)) {
                data[--to] = e;
                data[--to] = '\\';
            } else {
                data[--to] = c;
            }
        }
    }

    QTextStream& out_;
    QByteArray block_;
    QStringEncoder encoder_{QStringEncoder::Utf8};
};

}  // namespace

void WriteGridRows(const TrackGrid& grid, const ColumnIndex& columns, QTextStream& out,
                   const std::vector<int>& breaksBefore)
{
    {
        RowWriter writer(out);
        auto nextBreak = breaksBefore.begin();
        for (int row = 1; row < grid.RowCount(); ++row) {
            if (nextBreak != breaksBefore.end() && *nextBreak == row) {
                writer.EndLine();
                ++nextBreak;
            }
            for (int n = 1; n <= 9; ++n) {
                if (n > 1)
                    writer.Put('\t');
                writer.Field(grid.Cell(columns[n], row));
            }
            writer.EndLine();
        }
    }
    out.flush();
}

int RunListCommand(const QString& catalogPath, int mode, bool ascending, QTextStream& out,
                   QTextStream& err)
{
    CommandCatalog catalog;
    if (!OpenCommandCatalog(catalog, catalogPath, err) || !LoadCommandGrid(catalog, mode, ascending, err))
        return ExitFailure;
    WriteGridRows(catalog.Grid, catalog.Columns, out);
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
    PrepareCommandCatalog(context);
    return RunListCommand(context.CatalogPath, mode, ascending, context.Out, context.Err);
}
