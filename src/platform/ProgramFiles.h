#pragma once

#include <QProcessEnvironment>
#include <QString>

// The settings file of a program file: its path with the extension ".INI"
// (build/JukoraCataloger uses build/JukoraCataloger.INI).
QString SettingsPathFor(const QString& programPath);

// A file name without any folder separator ("\" or "/") lives in the
// program's folder; anything else is used as it stands.
QString ResolveBesideProgram(const QString& value, const QString& programFolder);

// The name of the settings file that both front ends share.
inline const QString SettingsFileName = QStringLiteral("JukoraCataloger.INI");
// The catalogue that a fresh settings file names.
inline const QString DefaultCatalogName = QStringLiteral("FileCatalog.mdb");

// Where a program keeps its settings file and its catalogues.
struct ProgramLocations {
    QString SettingsPath;
    // A catalogue named without a folder lives here.
    QString CatalogFolder;
    // The empty catalogue of an installation, copied at the first start;
    // empty for a program that keeps its files beside itself.
    QString TemplateCatalog;

    bool BesideProgram() const { return TemplateCatalog.isEmpty(); }
    QString ResolveCatalog(const QString& dbValue) const { return ResolveBesideProgram(dbValue, CatalogFolder); }
};

// Everything beside the program: its own settings file and folder.
ProgramLocations LocationsBesideProgram(const QString& programPath);

// A build folder or a portable copy (a settings file named settingsName or
// the default catalogue beside the program) keeps everything beside the
// program; an installed program uses the user's XDG folders,
// $XDG_CONFIG_HOME/JukoraCataloger and $XDG_DATA_HOME/JukoraCataloger, with
// ~/.config and ~/.local/share when they are unset or not absolute.
ProgramLocations FindProgramLocations(const QString& programFolder, const QString& settingsName = SettingsFileName,
                                      const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());

// For an installed program: when the catalogue lies in the catalogue folder
// and is missing, copies the template there. Never replaces a file; does
// nothing beside the program. Returns why the catalogue folder could not be
// made; empty otherwise.
QString PrepareProgramLocations(const ProgramLocations& locations, const QString& catalogPath);
