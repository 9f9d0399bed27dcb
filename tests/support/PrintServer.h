#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// A private CUPS server for one test (scripts/test-cups): its own folders
// and socket, no network port, stopped when the object goes, or when the
// test program ends without that. Queues print into files, so a test reads
// back what a job held.
class PrintServer {
public:
    PrintServer();
    ~PrintServer();
    PrintServer(const PrintServer&) = delete;
    PrintServer& operator=(const PrintServer&) = delete;

    // Empty when the server runs, else why it could not be started.
    QString Problem() const { return problem_; }
    QString Socket() const { return socket_; }

    // Adds a raw queue that accepts jobs and writes each, as it arrived, into
    // jobFile. Returns the empty string or what lpadmin said.
    QString AddQueue(const QString& name, const QString& jobFile, bool isDefault = false);
    // Runs a CUPS command (lpadmin, cupsreject, lpstat, ...) against this
    // server; returns its exit status and puts its output into output.
    int Run(const QString& program, const QStringList& args, QString* output = nullptr) const;
    // The ids of the queue's jobs, finished ones too (lpstat -W all -o).
    QStringList Jobs(const QString& queue) const;
    // Waits until the file appears (a job written out); false after timeoutMs.
    static bool WaitForFile(const QString& path, int timeoutMs = 30000);

    // The environment for a child process that prints here.
    QProcessEnvironment Environment() const;
    // Points this process's libcups (and so Qt's printing) at the server,
    // until the server goes.
    void UseInThisProcess();

private:
    QString dir_;
    QString socket_;
    QString problem_;
    bool usedHere_ = false;
};

// Every non-empty line of a PDF's text (pdftotext -layout), its runs of
// spaces made one.
QStringList PdfLines(const QString& file);

// Skips the test, saying why, when the server could not be started.
#define SKIP_WITHOUT_PRINT_SERVER(server)                                                                              \
    if (!(server).Problem().isEmpty())                                                                                 \
    GTEST_SKIP() << "no CUPS server for this test: " << (server).Problem().toStdString()
