/*
 * Starts a CUPS server through a script, adds queues to it, runs commands against it and stops it
 * on destruction. The constructor leaves either a socket or a problem text, and the other server
 * calls rely on that socket. Child processes find the server through Environment(), while
 * UseInThisProcess() redirects the current process until the destructor clears the setting.
 */
#include "PrintServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cups/cups.h>

namespace {

const QString Script = QStringLiteral(JUKORA_SOURCE_DIR "/scripts/test-cups");

}  // namespace

PrintServer::PrintServer()
{
    // A folder of its own per server: tests run side by side.
    QTemporaryDir parent(QDir::temp().filePath(QStringLiteral("jukora-cups-XXXXXX")));
    // The temporary object only creates a uniquely named folder here; with auto-removal on, the
    // folder would vanish when the constructor returns, under a running server.
    parent.setAutoRemove(false);
    dir_ = parent.path();
    QProcess start;
    start.start(Script, {QStringLiteral("start"), dir_, QString::number(QCoreApplication::applicationPid())});
    if (!start.waitForFinished(60000) || start.exitStatus() != QProcess::NormalExit || start.exitCode() != 0) {
        problem_ = QString::fromLocal8Bit(start.readAllStandardError()).trimmed();
        // A script that could not be launched writes nothing to stderr. The fallback keeps
        // Problem() from being empty, which would read as a successful start.
        if (problem_.isEmpty())
            problem_ = Script + QStringLiteral(" start failed: ") + start.errorString();
        return;
    }
    socket_ = QString::fromLocal8Bit(start.readAllStandardOutput()).trimmed();
}

PrintServer::~PrintServer()
{
    // The variable goes first, so that libcups does not pick the old socket up again when it falls
    // back to its default server.
    if (usedHere_) {
        qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    }
    // Also runs after a failed start, so that whatever the script left in dir_ goes too.
    QProcess::execute(Script, {QStringLiteral("stop"), dir_});
    QDir(dir_).removeRecursively();
}

QProcessEnvironment PrintServer::Environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), socket_);
    // Only the server's own default counts.
    env.remove(QStringLiteral("LPDEST"));
    env.remove(QStringLiteral("PRINTER"));
    return env;
}

void PrintServer::UseInThisProcess()
{
    usedHere_ = true;
    qputenv("CUPS_SERVER", socket_.toLocal8Bit());
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    // The variable serves child processes started later; this call redirects libcups even if it
    // has already settled on a server.
    cupsSetServer(socket_.toLocal8Bit().constData());
}

int PrintServer::Run(const QString& program, const QStringList& args, QString* output) const
{
    QProcess p;
    p.setProcessEnvironment(Environment());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    const bool finished = p.waitForFinished(60000);
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    // A command that did not start, crashed or ran past 60 seconds gives -1, so comparing with 0
    // is enough to detect failure.
    return finished && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QString PrintServer::AddQueue(const QString& name, const QString& jobFile, bool isDefault)
{
    QString output;
    // The place of -E matters: after -p it enables the queue and lets it accept jobs, before -p it
    // would ask for encryption.
    if (Run(QStringLiteral("lpadmin"),
            {QStringLiteral("-p"), name, QStringLiteral("-v"), QStringLiteral("jukorafile:") + jobFile,
             QStringLiteral("-E")},
            &output) != 0)
        return output.isEmpty() ? QStringLiteral("lpadmin failed") : output;
    if (isDefault && Run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name}, &output) != 0)
        return output.isEmpty() ? QStringLiteral("lpadmin -d failed") : output;
    return {};
}

QStringList PrintServer::Jobs(const QString& queue) const
{
    QString output;
    Run(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), queue}, &output);
    QStringList jobs;
    // The job id is the first word of a line, so "office-12 ann 1024" gives "office-12".
    for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        jobs << line.section(QLatin1Char(' '), 0, 0);
    return jobs;
}

bool PrintServer::WaitForFile(const QString& path, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(path)) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(50);
    }
    return true;
}

QStringList PdfLines(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    QStringList lines;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    return lines;
}
