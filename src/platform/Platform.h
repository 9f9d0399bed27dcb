#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>

// Everything that touches the operating system beyond plain file I/O. The
// catalogue speaks of drive letters; the platform knows what each letter is.
class Platform {
public:
    enum class DriveType { NoRoot, Removable, Fixed, Remote, CdRom };

    virtual ~Platform() = default;

    // The kind of drive behind a letter (A to Z); NoRoot when there is none.
    virtual DriveType GetDriveType(QChar letter) = 0;
    // The native folder that holds the drive's files ("/", "/media/cdrom"),
    // empty when the letter has none (a CD drive with nothing mounted).
    virtual QString NativeRoot(QChar letter) = 0;
    // The identity that the CD drive's device derives from the disc's table of
    // contents; empty when there is no disc or no audio session. Throws
    // JukoraError with the device's text when the device cannot be opened.
    virtual QString MediaIdentity(QChar letter) = 0;
    // The label of the file system of a CD drive; empty when there is none.
    virtual QString VolumeLabel(QChar letter) = 0;
    // Number of audio tracks of the disc in a CD drive (0 when none).
    virtual int AudioTrackCount(QChar letter) = 0;

    // Starts a program with arguments; false when it could not be started.
    virtual bool StartProgram(const QString& program, const QStringList& arguments) = 0;
    // Opens a file or folder with the program the desktop associates with it.
    virtual bool OpenDocument(const QString& nativePath) = 0;
    // Milliseconds since some fixed moment, wrapping at 2^32.
    virtual std::uint32_t TickCount() = 0;
};
