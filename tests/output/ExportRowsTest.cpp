// The export read back by parsers that are not ours: Python's csv module and
// Qt's JSON reader.
#include "output/ExportRows.h"
#include "OutputTestSupport.h"
#include "browser/Find.h"
#include "catalog/OpenCatalog.h"
#include "platform/WorkProgress.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryFile>

namespace {

using Rows = std::vector<QStringList>;

// Takes the names from the exporter's own list, so the readers below follow its order. The literal
// header in the CSV checks pins that order down.
QStringList FieldNames()
{
    QStringList names;
    for (const char* n : ExportFieldNames())
        names << QString::fromLatin1(n);
    return names;
}

// The rows of a CSV text as Python's csv module reads them (header included).
Rows ReadCsvWithPython(const QByteArray& csv)
{
    QTemporaryFile file;
    EXPECT_TRUE(file.open());
    file.write(csv);
    // Python opens the file by name in another process, so bytes still in Qt's buffer would be
    // missing from what it reads.
    file.flush();
    QProcess python;
    // newline='' hands line ends inside quoted fields to the csv module unchanged. The strict
    // settings turn malformed CSV or UTF-8 into an error, which the exit code check then reports.
    python.start(QStringLiteral("python3"),
                 {"-c",
                  "import csv, json, sys\n"
                  "with open(sys.argv[1], newline='', encoding='utf-8', errors='strict') as f:\n"
                  "    json.dump(list(csv.reader(f, strict=True)), sys.stdout)\n",
                  file.fileName()});
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    Rows rows;
    for (const QJsonValue row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue field : row.toArray())
            fields << field.toString();
        rows.push_back(fields);
    }
    return rows;
}

// The objects of a JSON export as rows of texts; SizeKB "null" for null.
Rows ReadJson(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_TRUE(doc.isArray());
    Rows rows;
    for (const QJsonValue value : doc.array()) {
        const QJsonObject o = value.toObject();
        // The key count together with the lookup by name below catches both an extra and a missing
        // field.
        EXPECT_EQ(o.keys().size(), ExportRecord::FieldCount);
        QStringList fields;
        for (const QString& name : FieldNames()) {
            const QJsonValue v = o.value(name);
            // SizeKB is the one field that is a number or null. It is read as a double, which is
            // exact for whole numbers up to 2^53.
            if (name == "SizeKB")
                fields << (v.isNull() ? QStringLiteral("null") : QString::number(qint64(v.toDouble())));
            else
                fields << (v.isString() ? v.toString() : QStringLiteral("<not a string>"));
        }
        rows.push_back(fields);
    }
    return rows;
}

class ExportRowsTest : public BothEngines {
protected:
    void SetUp() override
    {
        BothEngines::SetUp();
        lists.FileTypes = {"CDA", "MP3", "WAV", "APP", "FLAC"};
        lists.GenreNames = {"Blues", "Classic Rock", "Country"};
        lists.GenreIds = {"0", "1", "2"};
    }

    // Runs the export that reads the database directly and returns its bytes, taken after Finish
    // has closed the text. The letter D is used for folders on discs whose name is not a drive, as
    // in "D:\\Docs\\".
    QByteArray ExportStored(ExportFormat format, const FindCriteria* search = nullptr, int mode = 9)
    {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        ExportWriter writer(out, format);
        ExportStoredRows(db.Conn(), lists, u'D', {mode, true, search}, writer);
        EXPECT_TRUE(writer.Finish());
        return out.data();
    }

    CatalogFixture db{GetParam()};
    CatalogLists lists;
};

JUKORA_ON_BOTH_ENGINES(ExportRowsTest);

TEST_P(ExportRowsTest, AwkwardTextsComeBackThroughBothFormatsUnchanged)
{
    const QStringList texts = {
        "Rock, Paper",         "The \"Best\" of",      "a;b;c",       "  padded  ", "two\nlines", "cr\r\nlf",
        "Кино – Группа крови", "東京事変「群青日和」", "=SUM(A1:A9)", "+1",         "-1",         "@home",
        "tab\there",           "bell\aand\x1f",        "back\\slash", "",
    };
    db.AddDisc(1, "1", "M:\\");
    Rows expected;
    for (int i = 0; i < texts.size(); ++i) {
        // The same text goes into the title, artist, album, folder and file name, so each of these
        // fields has to survive the quoting of both formats.
        const QString& t = texts[i];
        // Linux allows a line feed in a file name; the catalogue keeps an
        // apostrophe as "*".
        db.AddTrack({"It*s " + t + ".mp3", 1, t, t, t, -1, -1, -1, "N/A", ":\\" + t + "\\"});
        // Genre ids of -1 and the size "N/A" come out as empty fields in CSV, and the stored "*"
        // comes back as an apostrophe.
        expected.push_back({"M:\\", "M:\\" + t + "\\", "It's " + t + ".mp3", "MP3", t, t, t, "", "", "", ""});
    }
    // Grid order (by disc, album, track; the same keys in the order stored).
    std::stable_sort(expected.begin(), expected.end(), [](const QStringList& a, const QStringList& b) {
        // Lowers the letters A to Z and leaves other bytes alone, so Cyrillic and Japanese texts
        // are compared by their UTF-8 bytes and not by a locale's rules.
        auto key = [](const QString& s) {
            QByteArray k = s.toUtf8();
            for (char& c : k)
                c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
            return k;
        };
        // Field 6 is the album. It is enough as a key because there is one disc here and each
        // track title equals its album.
        return key(a[6]) < key(b[6]);
    });

    const QByteArray csv = ExportStored(ExportFormat::Csv);
    EXPECT_FALSE(csv.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(csv.startsWith("Disc,Folder,File,Type,Track,Artist,Album,Genre1,Genre2,Genre3,SizeKB\r\n"));
    EXPECT_TRUE(csv.endsWith("\r\n"));
    // Texts are data: nothing is added before a leading = + - @.
    EXPECT_TRUE(csv.contains(",=SUM(A1:A9),")) << csv.toStdString();
    // The header is checked and removed first, so that the remaining rows line up with the
    // expected ones.
    Rows csvRows = ReadCsvWithPython(csv);
    ASSERT_FALSE(csvRows.empty());
    EXPECT_EQ(csvRows.front(), FieldNames());
    csvRows.erase(csvRows.begin());
    EXPECT_EQ(csvRows, expected);

    // A missing size is an empty field in CSV but null in JSON, so the last field of the expected
    // rows changes for the second format.
    for (QStringList& row : expected)
        row.back() = "null";
    EXPECT_EQ(ReadJson(ExportStored(ExportFormat::Json)), expected);
}

// A file catalogue may hold bytes that are not UTF-8 (written by another
// program); they go out as the grid shows them, so the export stays valid.
TEST_P(ExportRowsTest, BytesThatAreNotUtf8GoOutAsReplacementCharacters)
{
    if (db.OnServer())
        GTEST_SKIP() << "the server refuses text that is not UTF-8";
    db.AddDisc(1, "1", "M:\\");
    db.Exec("INSERT INTO Tracks VALUES (CAST(X'61FF2E6D7033' AS TEXT), 1, CAST(X'C0AF' AS TEXT), "
            "CAST(X'66FE6F' AS TEXT), 'LP', -1, -1, -1, 'N/A', ':\\')");
    const Rows rows = ReadJson(ExportStored(ExportFormat::Json));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][ExportRecord::File], QString::fromUtf8("a\xEF\xBF\xBD.mp3"));
    EXPECT_EQ(rows[0][ExportRecord::Track], QString::fromUtf8("f\xEF\xBF\xBDo"));
    // Each bad byte is replaced on its own: two of them give two replacement characters, not one.
    EXPECT_EQ(rows[0][ExportRecord::Artist], QString::fromUtf8("\xEF\xBF\xBD\xEF\xBF\xBD"));
}

TEST_P(ExportRowsTest, AnEmptyCatalogueGivesTheHeaderAloneAndAnEmptyArray)
{
    EXPECT_EQ(ExportStored(ExportFormat::Csv),
              "Disc,Folder,File,Type,Track,Artist,Album,Genre1,Genre2,Genre3,SizeKB\r\n");
    EXPECT_EQ(ExportStored(ExportFormat::Json), "[]\n");
}

TEST_P(ExportRowsTest, FieldsFollowTheRulesOfDiscsTypesGenresAndSizes)
{
    db.AddDisc(1, "1", "m:\\");
    db.AddDisc(2, "2", "Live CD");
    // Folder, file and type; genres; size text; the SizeKB that results.
    struct Case {
        qint64 Disc;
        QString Path, File;
        int G1, G2, G3;
        QString Size;
        QStringList Want;  // Disc, Folder, File, Type, Genre1-3, SizeKB
    };
    // A disc named like a drive lends its letter in upper case, so "m:\\" gives
    // "M:\\Rock\\Queen\\"; "Live CD" gets D. Genre -2 gives <Application>, while -1 and the
    // unlisted 7 give nothing. "007 Kb" becomes 7, and "N/A" or no text becomes null. The type is
    // the extension in upper case if it is a listed one, so notes.txt has none.
    const std::vector<Case> cases = {
        {1,
         ":\\Rock\\Queen\\",
         "a.mp3",
         0,
         1,
         2,
         "  4094 Kb",
         {"m:\\", "M:\\Rock\\Queen\\", "a.mp3", "MP3", "Blues", "Classic Rock", "Country", "4094"}},
        {1, ":\\", "b.WAV", -1, -2, 7, "     0 Kb", {"m:\\", "M:\\", "b.WAV", "WAV", "", "<Application>", "", "0"}},
        {1,
         ":\\Lossless\\",
         "c.flac",
         -1,
         -1,
         -1,
         "  9000 Kb",
         {"m:\\", "M:\\Lossless\\", "c.flac", "FLAC", "", "", "", "9000"}},
        {2, ":\\", "Track01.cda", -1, -1, -1, "N/A", {"Live CD", "D:\\", "Track01.cda", "CDA", "", "", "", "null"}},
        {2,
         ":\\Tools\\",
         "setup.app",
         -2,
         -1,
         -1,
         "007 Kb",
         {"Live CD", "D:\\Tools\\", "setup.app", "APP", "<Application>", "", "", "7"}},
        {2, ":\\Docs\\", "notes.txt", -1, -1, -1, "", {"Live CD", "D:\\Docs\\", "notes.txt", "", "", "", "", "null"}},
    };
    Rows expected;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Titles T0 to T5 on discs in rising order, all with one album, make the exported order
        // equal to the order of this table.
        const QString title = QStringLiteral("T%1").arg(i);
        db.AddTrack({c.File, c.Disc, "A", title, "LP", c.G1, c.G2, c.G3, c.Size, c.Path});
        const QStringList& w = c.Want;
        expected.push_back({w[0], w[1], w[2], w[3], title, "A", "LP", w[4], w[5], w[6], w[7]});
    }
    const QByteArray json = ExportStored(ExportFormat::Json);
    EXPECT_EQ(ReadJson(json), expected);
    // The keys in the fields' order, which a parser does not show.
    QStringList keys;
    // Cutting at the first brace leaves one object, and splitting at quotes leaves keys and values
    // as separate pieces. None of the first row's values equals a field name, so just the keys are
    // collected.
    const QByteArray firstObject = json.mid(0, json.indexOf('}'));
    for (const QByteArray& part : firstObject.split('"'))
        if (FieldNames().contains(QString::fromUtf8(part)))
            keys << QString::fromUtf8(part);
    EXPECT_EQ(keys, FieldNames());
}

// The command reads each row's own record, the window a row's file as the
// album finds it; on a freshly loaded grid without two tracks of the same
// title, artist and album on a disc, both give the same bytes, searches and
// the path sort's reorder included.
TEST_P(ExportRowsTest, TheGridsExportEqualsTheStoredOneForTheSameSearch)
{
    db.AddDisc(1, "1", "X:\\");
    db.AddDisc(2, "2", "Rock CD");
    db.AddTrack({"Queen - One.mp3", 1, "Queen", "One", "Hits", 1, -1, -1, "  100 Kb", ":\\Rock\\"});
    db.AddTrack({"Cream - Two.mp3", 2, "Cream", "Two", "Live, Loud", 0, 2, -1, "N/A", ":\\Blues\\"});
    // Sizes by hand as well as the scan's: a number too large for the grid to
    // carry beside its text is read from the text.
    db.AddTrack({"Abba - Three*s.wav", 1, "Abba", "Three's", "Gold", -1, -1, -1, "0012Kb", ":\\"});
    db.AddTrack({"Queen - Four.mp3", 2, "queen", "Four", "Hits", 1, -1, -1, " 5000000000 Kb", ":\\Rock\\Queen\\"});
    FakePlatform platform;
    ScriptedUi ui;
    TrackGrid grid;
    grid.SetColCount(10);
    ColumnIndex columns;
    SetGridHeaders(grid, columns);
    TrackLoadRequest load;
    load.GenreNames = &lists.GenreNames;
    load.GenreIds = &lists.GenreIds;

    FindCriteria text;
    // Matches "Queen" and "queen" alike, which are two of the four tracks. The genre search below
    // finds the same two, as both have Genre1 = 1.
    text.Text = "QUEEN";
    FindCriteria genre;
    genre.ByText = false;
    genre.Genre = "Classic Rock";
    // The null entry stands for the whole catalogue without a search, which is why four rows are
    // expected for it and two for the others.
    for (const FindCriteria* search : std::initializer_list<const FindCriteria*>{&text, &genre, nullptr}) {
        for (const int mode : {9, 4, 1})
            for (const ExportFormat format : {ExportFormat::Csv, ExportFormat::Json}) {
                load.Mode = mode;
                // The grid is filled afresh for each combination, with the same sort mode that is
                // handed to the stored export below.
                FillTrackGrid(grid, db.CatalogQuery(), columns, load);
                TrackGrid results;
                if (search) {
                    // Without this, a search that found nothing could let two empty exports pass
                    // as equal.
                    ASSERT_GT(FillSearchGrid(grid, columns, *search, results), 0);
                }
                OutputEnvironment env{ui, platform, db.Conn(), search ? results : grid, columns, u'D'};
                QBuffer out;
                out.open(QIODevice::WriteOnly);
                ExportWriter writer(out, format);
                ExportGridRows(env, lists, false, writer);
                ASSERT_TRUE(writer.Finish());
                // The outputs are compared byte for byte, so quoting, order and line ends must
                // agree as well as the values.
                EXPECT_EQ(out.data(), ExportStored(format, search, mode)) << "sort " << mode;
                EXPECT_EQ(writer.Count(), search ? 2 : 4);
            }
    }
}

TEST_P(ExportRowsTest, TheWindowsExportTakesMarkedRowsOnlyWhenAskedAndStopsAtACancel)
{
    db.AddDisc(1, "1", "X:\\");
    for (int i = 0; i < 3; ++i)
        db.AddTrack({QStringLiteral("t%1.mp3").arg(i), 1, "A", QStringLiteral("T%1").arg(i), "B"});
    FakePlatform platform;
    ScriptedUi ui;
    TrackGrid grid;
    grid.SetColCount(10);
    ColumnIndex columns;
    FillTrackGrid(grid, db.CatalogQuery(), columns, TrackLoadRequest());
    // Row 3 holds t1, the middle one of the three tracks, so the file name in the output shows
    // whether the right row was taken.
    SetMarked(grid, 3, true);
    WorkProgress progress;
    OutputEnvironment env{ui, platform, db.Conn(), grid, columns, u'D', &progress};
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ExportWriter writer(out, ExportFormat::Csv);
    EXPECT_EQ(ExportGridRows(env, lists, true, writer), 1);
    // The total counts the one marked row, not the three tracks in the grid, so progress ends at 1
    // of 1.
    EXPECT_EQ(progress.Read().Total, 1);
    EXPECT_EQ(progress.Read().Count, 1);
    ASSERT_TRUE(writer.Finish());
    // The four closing commas stand before the three genres and the size, all of them empty here.
    EXPECT_TRUE(out.data().endsWith(",t1.mp3,MP3,T1,A,B,,,,\r\n")) << out.data().toStdString();

    // The request stays set in the shared progress object, so the next export meets it and throws.
    progress.RequestCancel();
    EXPECT_THROW(ExportGridRows(env, lists, false, writer), WorkCancelled);
    QBuffer none;
    none.open(QIODevice::WriteOnly);
    ExportWriter stored(none, ExportFormat::Json);
    // The stored export has no progress object; it asks the callback passed last whether to stop,
    // and true ends it with the same exception.
    EXPECT_THROW(ExportStoredRows(db.Conn(), lists, u'D', {}, stored, [] { return true; }), WorkCancelled);
}

TEST(ExportWriter, AFailedWriteIsKeptAndSaysWhy)
{
    // On Linux every write to this device fails for lack of space. Opening it unbuffered lets the
    // failure surface at the write and not at some later flush.
    QFile full(QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    ExportWriter writer(full, ExportFormat::Csv);
    ExportRecord r;
    r.Values[ExportRecord::Track] = QByteArray(100000, 'x');
    writer.Write(r);
    // The failure is already known before Finish, which must then report it and not claim success.
    EXPECT_TRUE(writer.Failed());
    EXPECT_FALSE(writer.Finish());
    EXPECT_EQ(writer.ErrorString(), "No space left on device");
}

}  // namespace
