/*
 * Starts the companion command with the given arguments and environment, waits up to 30 seconds
 * for it to end, and returns its exit code with both output streams decoded as UTF-8.
 */
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// One run of the companion command with what it printed.
struct CliRun {
    int Exit;
    QString Out;
    QString Err;
};

inline CliRun RunCli(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(JUKORA_CLI), args);
    p.waitForFinished(30000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}
