#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

// A run with arguments given as bytes, which QProcess would pass as UTF-8
// text: a file name that is not UTF-8 reaches the command as it is. Its
// output comes back as bytes too.
struct CliBytesRun {
    int Exit;
    QByteArray Out;
    QByteArray Err;
};

inline CliBytesRun RunCliBytes(const QList<QByteArray>& args)
{
    QTemporaryDir outputs;
    const QByteArray out = QFile::encodeName(outputs.filePath("out")), err = QFile::encodeName(outputs.filePath("err"));
    std::vector<QByteArray> bytes{QByteArrayLiteral(JUKORA_CLI)};
    bytes.insert(bytes.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(bytes.size() + 1);
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    int status = 0;
    const bool ran = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
                     waitpid(pid, &status, 0) == pid && WIFEXITED(status);
    posix_spawn_file_actions_destroy(&actions);
    const auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    return {ran ? WEXITSTATUS(status) : -1, read(outputs.filePath("out")), read(outputs.filePath("err"))};
}
