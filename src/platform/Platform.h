#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <any>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// One entry of a folder listing, as a disc walk needs it.
struct FolderEntry {
    enum class Kind { File, Folder, Other };
    QByteArray NativeName;    // the name as the file system holds it
    QString Name;             // the same name as text, in readable form (NativeNames.h)
    Kind Type = Kind::Other;  // a link to a file is a File, a link to a folder Other
    qint64 Size = 0;
    qint64 ModifiedUtc = 0;        // last write, seconds since 1970 UTC
    bool OtherFileSystem = false;  // a folder on which another file system is mounted
    quint64 FolderKey = 0;         // tells folders of one file system apart
    QByteArray Tail;               // a file's last bytes, when the listing was asked for them
    std::any FileRead;             // what the listing's TailRequest::ReadFile gave for the file
};

// Which files of a listing should have their last bytes read with it: a scan
// reads every tag while the folder is open, far cheaper than by full path.
struct TailRequest {
    int Size = 128;
    bool (*Wanted)(const QString& name) = nullptr;
    // When set, entries whose native name it refuses are left out before
    // anything else is asked of them, so a walk that collects few of a
    // drive's files pays no stat for the others. `folder` is what the
    // listing's entry type says (a stat tells when the file system does not).
    std::function<bool(std::string_view name, bool folder)> Keep;
    // When set, called for each wanted file while it is open for its tail,
    // with its descriptor and name, on any thread of the file pool; what it
    // gives goes into the entry's FileRead. It must not throw.
    std::function<std::any(int fd, const QString& name)> ReadFile;
};

// Everything that touches the operating system beyond plain file I/O. The
// catalogue speaks of drive letters; the platform knows what each letter is.
class Platform {
public:
    enum class DriveType { NoRoot, Removable, Fixed, Remote, CdRom };

    virtual ~Platform() = default;

    // The kind of drive behind a letter (A to Z); NoRoot when there is none.
    virtual DriveType DriveKind(QChar letter) = 0;
    // The native folder that holds the drive's files ("/", "/media/cdrom"),
    // empty when the letter has none (a CD drive with nothing mounted).
    virtual QString NativeRoot(QChar letter) = 0;
    // The place a letter stands for, as the drive dialogs show it: a folder,
    // or a CD drive's device.
    virtual QString DrivePlace(QChar letter) { return NativeRoot(letter); }
    // The identity that the CD drive's device derives from the disc's table of
    // contents; empty when there is no disc or no audio session. Throws
    // JukoraError with the device's text when the device cannot be opened.
    virtual QString MediaIdentity(QChar letter) = 0;
    // The label of the file system of a CD drive; empty when there is none.
    virtual QString VolumeLabel(QChar letter) = 0;
    // Number of audio tracks of the disc in a CD drive (0 when none).
    virtual int AudioTrackCount(QChar letter) = 0;
    // The entries of a native folder, "." and ".." left out, in the order the
    // file system gives them; false when the folder cannot be listed. With a
    // request, the wanted files that hold at least Size bytes get their Tail.
    virtual bool ListFolder(const QByteArray& nativeFolder, std::vector<FolderEntry>& entries,
                            const TailRequest* tails = nullptr) = 0;
    // Whether ListFolder may run on several threads at once, so that a walk
    // can have the folders it enters next listed ahead on other cores.
    virtual bool ListsOnAnyThread() const { return false; }

    // Starts a program with an argument list, detached and never through a
    // shell, so no name can change what runs; false when it could not start.
    virtual bool StartProgram(const QString& program, const QStringList& arguments) = 0;
    // Opens a file or folder with the program the desktop associates with it,
    // without waiting: `finished` is called later with false when no program
    // could open it.
    virtual void OpenDocument(const QString& nativePath, std::function<void(bool opened)> finished) = 0;
    // Milliseconds elapsed on a steady clock since some fixed moment, wrapping
    // at 2^32: only differences between two readings mean anything.
    virtual std::uint32_t ElapsedMs() = 0;
};
