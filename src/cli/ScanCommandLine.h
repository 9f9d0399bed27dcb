#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>

#include "platform/DriveMap.h"

class IniFile;
class QCommandLineParser;
enum class ScanKind;

// The companion command's "scan": `--cd [--name NAME] [--rescan]` or
// `--local LETTER [--rescan]`, with `--drive LETTER=KIND:PATH` (repeatable)
// changing the drive map for this run only, and `--rich-tags` and
// `--all-audio` turning ReadRichTags and CollectAllAudio on for it. Runs the
// workspace's scan with the answers given up front: warnings and errors go
// to `err`, the closing count to `out`.

// The words after "scan", one line per form; the usage texts are made of it.
extern const char ScanSynopsis[];

struct ScanArguments {
    std::optional<ScanKind> Kind;
    QChar Local;
    std::optional<QString> Name;
    bool Rescan = false;
    bool RichTags = false;  // ReadRichTags on for this run
    bool AllAudio = false;  // CollectAllAudio on for this run
    QStringList Drives;
};

void AddScanOptions(QCommandLineParser& parser);
// The scan that a parsed command line asks for; nullopt with a message in
// `problem` when its options do not make one.
std::optional<ScanArguments> ReadScanArguments(const QCommandLineParser& parser, QString& problem);

// Returns 0 on success, 1 on any failure or refusal, 2 for a drive entry
// that cannot be read.
int RunScan(const QString& settingsPath, const QString& catalogPath, const ScanArguments& args, QTextStream& out,
            QTextStream& err);
// Parses and runs; a usage error prints the problem and the usage, returns 2.
int RunScanCommand(const QString& settingsPath, const QString& catalogPath, const QStringList& args, QTextStream& out,
                   QTextStream& err);

// The CD drive letter of the settings file (key Drive of section Settings).
QChar CDDriveOf(const IniFile& ini);
// The settings file's drive map, this run's --drive changes, then the places
// still unmapped; nullopt after printing a change that does not read.
std::optional<DriveMap> BuildDriveMap(const IniFile& ini, const QStringList& changes, QTextStream& err);
