#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

// The companion command's "scan": `--cd [--name NAME] [--rescan]` or
// `--local LETTER [--rescan]`, with `--drive LETTER=KIND:PATH` (repeatable)
// changing the drive map for this run only. Runs the window's scan with the
// answers given up front: warnings and errors go to `err`, the closing count
// to `out`. Returns 0 on success, 1 on any failure or refusal, 2 for usage.
int RunScanCommand(const QString& settingsPath, const QString& catalogPath, const QStringList& args,
                   QTextStream& out, QTextStream& err);
