#pragma once

#include "browser/Find.h"
#include "cli/CliCommand.h"
#include "platform/Platform.h"
#include "platform/Ui.h"
#include "workspace/CatalogWorkspace.h"

#include <QTextStream>
#include <memory>

// The Ui of a command that asks nobody anything: each message is a line on
// standard error (or wherever Err points meanwhile), and a question gets the
// answer that changes nothing.
class CommandErrorUi : public Ui {
public:
    explicit CommandErrorUi(QTextStream& err) : Err(&err) {}

    QTextStream* Err;

    Button Message(Kind kind, const QString& text, Buttons buttons) override;
    std::optional<QString> InputBox(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> OpenFile(const OpenFileRequest&) override { return std::nullopt; }
    void ErrorDialog(const QString& message) override;
    void BeginBusy() override {}
    void EndBusy() override {}
};

// The catalogue workspace of one command, with the Ui and the platform it
// asks through: the same workspace the window drives.
struct CommandWorkspace {
    // Without a platform given, one with an empty drive map: such a command
    // reaches no files.
    explicit CommandWorkspace(CliContext& context, std::unique_ptr<Platform> platform = nullptr);
    ~CommandWorkspace();
    CommandWorkspace(const CommandWorkspace&) = delete;
    CommandWorkspace& operator=(const CommandWorkspace&) = delete;

    CliContext& Context;
    CommandErrorUi ErrorUi;
    std::unique_ptr<Platform> OwnPlatform;
    CatalogWorkspace Workspace;
};

// Opens the run's catalogue, made ready first as the program's start makes
// it ready; false after printing why it did not open.
bool OpenCommandCatalog(CommandWorkspace& command);
// The same without that preparation.
bool OpenCommandCatalogAt(CommandWorkspace& command, const QString& catalogPath);
// The column layout of the settings file, the one the window starts with.
void UseSettingsLayout(CommandWorkspace& command);
// Loads the track grid; false after printing the error.
bool LoadCommandGrid(CommandWorkspace& command, int mode, bool ascending);

// Opens the catalogue and loads the grid in the settings file's column
// layout, in the order a search shows its results in. false after printing
// the failure.
bool LoadSearchedCatalog(CommandWorkspace& command, int mode, bool ascending);
// Then searches it: the workspace's Find, whose "Unable to find any
// matches" is printed when nothing matched (false).
bool SearchCommandCatalog(CommandWorkspace& command, const FindCriteria& criteria, int mode, bool ascending);
