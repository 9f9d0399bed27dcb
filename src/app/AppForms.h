#pragma once

#include <memory>

class Platform;
struct ProgramLocations;
class QString;
class TAboutForm;
class TAddAppForm;
class TCDDriveSelect;
class TDrivesForm;
class TfrmFileNames;
class TEditTrack;
class TFindForm;
class TProgressForm;
class TToolConfig;
class TfrmMain;
class TfrmPath;
class Ui;

// Every window of the program, created once in a fixed order and kept until
// the program ends. The progress window comes last, so it does not exist
// while the main window starts.
struct AppForms {
    // The naming dialog reads its settings when it is created and writes
    // them when it goes, at program end.
    AppForms(Ui& ui, Platform& platform, const QString& programPath);
    AppForms(Ui& ui, Platform& platform, const QString& programPath, const ProgramLocations& locations);
    ~AppForms();

    Ui& ui;
    std::unique_ptr<TfrmMain> frmMain;
    std::unique_ptr<TFindForm> FindForm;
    std::unique_ptr<TEditTrack> EditTrack;
    std::unique_ptr<TCDDriveSelect> CDDriveSelect;
    std::unique_ptr<TDrivesForm> DrivesForm;
    std::unique_ptr<TfrmPath> frmPath;
    std::unique_ptr<TfrmFileNames> frmFileNames;
    std::unique_ptr<TAddAppForm> AddAppForm;
    std::unique_ptr<TAboutForm> AboutForm;
    std::unique_ptr<TToolConfig> ToolConfig;
    std::unique_ptr<TProgressForm> ProgressForm;
};
