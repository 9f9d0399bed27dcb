// File > "Export...": the grid in view through the dialog, the save dialog
// and the progress window into a file.
#include "../cli/CliRun.h"
#include "WindowFixture.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>

namespace {

class ExportCommandsTest : public WindowFixture {
protected:
    // The base set-up comes first, because the disc and track rows go into the catalogue it
    // prepares. Three of the four tracks contain "love" in some field (Lovely Day, Glove, the
    // artist Love Inc) and Zoo does not, so a search and a full export give different row counts.
    void SetUp() override
    {
        WindowFixture::SetUp();
        AddDisc(1, QStringLiteral("M:\\"));
        AddDisc(2, QStringLiteral("Party, \"Live\""));
        AddTrack({"Lovely Day", "Best", "Bill", 1, 17, ":\\Soul\\", "Bill - Lovely Day.mp3"});
        AddTrack({"Glove", "Hands", "Ann", 2, 0, ":\\Rock\\", "Glove.wav"});
        AddTrack({"Zoo", "Animals", "Zed", 1, 17, ":\\", "Zoo*s.mp3"});
        AddTrack({"Apple", "Fruit", "Love Inc", 2, -1, ":\\Rock\\Новое\\", "Apple.mp3"});
    }

    // Answers the export dialog; the radio buttons are named by their object names.
    void ExpectExportDialog(const char* rows, const char* format, bool* markedEnabled = nullptr)
    {
        // The answer runs later, when the command opens the dialog, so the lambda takes its values
        // by copy. The names are bare pointers, which string literals satisfy, and a bool passed
        // in must live until the command has returned.
        ui.ExpectModal("exportDialog", [=](QDialog& d) {
            if (markedEnabled)
                *markedEnabled = d.findChild<QRadioButton*>("markedRowsRadio")->isEnabled();
            d.findChild<QRadioButton*>(rows)->click();
            d.findChild<QRadioButton*>(format)->click();
            d.findChild<QPushButton*>("okButton")->click();
        });
    }
    // Both answers have to be in place before the trigger, since the command goes through the
    // dialog and the save dialog before it returns.
    void Export(const char* rows, const char* format, const QString& file)
    {
        ExpectExportDialog(rows, format);
        ui.ExpectSaveFile(file);
        Trigger("exportAction");
        ui.VerifyDone();
    }
    // The marker text for a file that can't be opened keeps it distinct from one that was written
    // empty.
    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QString Passing() { return W().StatusBar()->findChild<QLabel*>("passingMessage")->text(); }
    CliRun ExportCommand(const QStringList& args)
    {
        // The command gets the window's own settings file and catalogue, so that a difference in
        // output can only come from the export itself.
        return RunCli(
            QStringList{"--settings", dir.filePath("JukoraCataloger.INI"), "--catalog", CatalogPath(), "export"} +
            args);
    }
};

TEST_F(ExportCommandsTest, TheSearchResultsEqualTheCommandsExportOfTheSameSearch)
{
    Start();
    ui.ExpectModal("findDialog", [](QDialog& d) {
        d.findChild<QRadioButton*>("textRadio")->click();
        d.findChild<QLineEdit*>("textEdit")->setText("love");
        d.findChild<QPushButton*>("okButton")->click();
    });
    Trigger("findAction");
    ASSERT_TRUE(W().Workspace().SearchShown());
    EXPECT_TRUE(Enabled("exportAction"));
    for (const auto& [format, name] : {std::pair{"csvRadio", "csv"}, std::pair{"jsonRadio", "json"}}) {
        const QString file = dir.filePath(QStringLiteral("love.") + name);
        Export("allRowsRadio", format, file);
        const CliRun command = ExportCommand({"--format", name, "--text", "love"});
        ASSERT_EQ(command.Exit, 0) << command.Err.toStdString();
        EXPECT_EQ(Read(file), command.Out.toUtf8());
        EXPECT_EQ(Passing(), "3 tracks exported to " + file);
    }
    // The last pass of the loop was the JSON one, so the dialog's filter and suffix are those of
    // that format.
    EXPECT_EQ(ui.LastSaveFile.Filter, "JSON (*.json)");
    EXPECT_EQ(ui.LastSaveFile.DefaultSuffix, "json");
    EXPECT_EQ(Status(), "No Tracks Selected");
}

TEST_F(ExportCommandsTest, MarkedRowsOnlyNeedsAMarkAndTheFilesOfTheWindowStayUntouched)
{
    Start();
    // It starts as true, so the false expected below can only come from the dialog's answer having
    // run.
    bool markedEnabled = true;
    ExpectExportDialog("allRowsRadio", "csvRadio", &markedEnabled);
    ui.ExpectSaveFile(std::nullopt);
    Trigger("exportAction");
    EXPECT_FALSE(markedEnabled);

    SetMarked(W().Workspace().Tracks(), RowOf(W().Workspace().Tracks(), W().Workspace().Settings().Columns, "2Zoo"),
              true);
    const QString file = dir.filePath("marked.csv");
    ExpectExportDialog("markedRowsRadio", "csvRadio", &markedEnabled);
    ui.ExpectSaveFile(file);
    Trigger("exportAction");
    EXPECT_TRUE(markedEnabled);
    // The file was stored as "Zoo*s.mp3" and comes out with an apostrophe. Genre number 17 is
    // written as Rock, the unset genres and the size stay empty, and the disc "M:\" with the root
    // folder ":\" gives "M:\".
    EXPECT_EQ(Read(file), "Disc,Folder,File,Type,Track,Artist,Album,Genre1,Genre2,Genre3,SizeKB\r\n"
                          "M:\\,M:\\,Zoo's.mp3,MP3,Zoo,Zed,Animals,Rock,,,\r\n");
    EXPECT_EQ(Passing(), "1 tracks exported to " + file);

    // Neither the catalogue nor the settings file is written over.
    const QByteArray catalogue = Read(CatalogPath());
    ExpectExportDialog("allRowsRadio", "csvRadio");
    ui.ExpectSaveFile(CatalogPath());
    ui.ExpectMessage(Ui::Kind::Warning, CatalogPath() + " is the open catalogue: choose another name");
    Trigger("exportAction");
    EXPECT_EQ(Read(CatalogPath()), catalogue);

    const QString missing = dir.filePath("no/such/folder/x.csv");
    // A save file opened on the same path fails for the same reason, the absent folder, and so
    // supplies the system's own wording for the expected warning.
    QSaveFile probe(missing);
    EXPECT_FALSE(probe.open(QIODevice::WriteOnly));
    ExpectExportDialog("allRowsRadio", "csvRadio");
    ui.ExpectSaveFile(missing);
    ui.ExpectMessage(Ui::Kind::Warning, "Unable to write " + missing + ": " + probe.errorString());
    Trigger("exportAction");
    EXPECT_FALSE(QFile::exists(missing));
}

}  // namespace
