/*
 * Finds a shared library near the running executable, loads it with dlopen and hands back the
 * address of one named symbol. The folders are tried in a fixed order and the first copy that
 * loads wins. No handle is closed here, so a loaded library stays mapped.
 */
#include "platform/PartLibrary.h"

#include <QFileInfo>
#include <QStringList>
#include <dlfcn.h>
#include <mutex>
#include <unistd.h>

#ifndef JUKORA_PARTS_FROM_BIN
#define JUKORA_PARTS_FROM_BIN "../lib/jukora-cataloger"
#endif

namespace {

QString ProgramFolder()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink writes no terminating zero, so the length it returned bounds the text.
    return n > 0 ? QFileInfo(QString::fromLocal8Bit(path, int(n))).absolutePath() : QString();
}

void* Open(const char* fileName, QString* error)
{
    const QString folder = ProgramFolder();
    const QString name = QString::fromUtf8(fileName);
    QString firstError;
    for (const QString& dir :
         {folder, folder + QStringLiteral("/" JUKORA_PARTS_FROM_BIN), folder + QStringLiteral("/..")}) {
        const QString path = dir + u'/' + name;
        if (!QFileInfo::exists(path))
            continue;
        if (void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL))
            return handle;
        // A copy that exists but will not load does not end the search. Its message is kept, and
        // "missing" is reported only when no folder held the file.
        if (firstError.isEmpty())
            firstError = QString::fromLocal8Bit(dlerror());
    }
    *error = !firstError.isEmpty() ? firstError
                                   : QStringLiteral("The program's library %1 is missing beside %2").arg(name, folder);
    return nullptr;
}

}  // namespace

void* PartEntry(const char* fileName, const char* entry, QString* error)
{
    static std::mutex lock;
    std::lock_guard guard(lock);
    QString message;
    void* handle = Open(fileName, &message);
    if (!handle) {
        *error = message;
        return nullptr;
    }
    if (void* symbol = dlsym(handle, entry))
        return symbol;
    *error = QString::fromLocal8Bit(dlerror());
    return nullptr;
}
