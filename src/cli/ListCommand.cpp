#include "cli/ListCommand.h"

#include "cli/Commands.h"

#include "browser/ColumnLayout.h"
#include "browser/TrackGrid.h"
#include "browser/TrackListing.h"
#include "browser/TrackLoad.h"
#include "catalog/ConnectionString.h"
#include "catalog/OpenCatalog.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"

#include <QIODevice>

void AppendEscapedField(QString& out, const QString& value)
{
    qsizetype from = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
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

bool OpenCommandCatalog(CommandCatalog& catalog, const QString& catalogPath, QTextStream& err)
{
    const OpenOutcome outcome =
        OpenCatalogConnection(catalog.Conn, catalog.Qry, DataSourceText(catalogPath), catalog.Lists);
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

void WriteText(const QByteArray& text, QTextStream& out)
{
    out.flush();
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
    explicit RowWriter(QTextStream& out) : out_(out) { block_.reserve(BlockSize + 4096); }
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
        RowWriter writer(out);
        auto nextBreak = breaksBefore.begin();
        for (int row = 1; row < grid.RowCount(); ++row) {
            if (nextBreak != breaksBefore.end() && *nextBreak == row) {
                writer.EmptyLine();
                ++nextBreak;
            }
            writer.Row(grid, columns, row);
        }
    }
    out.flush();
}

int RunListCommand(const QString& catalogPath, int mode, bool ascending, QTextStream& out, QTextStream& err)
{
    // The rows go out in grid order as the query gives them, without a grid.
    CommandCatalog catalog;
    catalog.Conn.UseFromOneThread();
    if (!OpenCommandCatalog(catalog, catalogPath, err))
        return ExitFailure;
    TrackLoadRequest request;
    request.Mode = mode;
    request.Ascending = ascending;
    request.GenreNames = &catalog.Lists.GenreNames;
    request.GenreIds = &catalog.Lists.GenreIds;
    TrackListing listing;
    try {
        StreamTrackRows(catalog.Qry, listing, request);
    } catch (const JukoraError& e) {
        err << e.Message() << Qt::endl;
        return ExitFailure;
    }
    WriteText(listing.Text(), out);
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
