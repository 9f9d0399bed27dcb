#pragma once

#include "platform/Platform.h"

#include <QMap>
#include <QSet>
#include <functional>

// A platform whose drives are whatever a test says: usually temporary folders.
class FakePlatform : public Platform {
public:
    struct Drive {
        DriveType Type = DriveType::Fixed;
        QString Root;         // native folder; empty for none
        QString MediaId;      // CD drives
        QString Label;        // CD drives
        int AudioTracks = 0;  // CD drives
        QString DeviceError;  // when set, MediaIdentity throws it
    };

    QMap<QChar, Drive> Drives;
    // A fixed drive over a folder.
    static Drive Fixed(const QString& root)
    {
        Drive d;
        d.Root = root;
        return d;
    }
    std::uint32_t Ticks = 0;
    QStringList Started;  // "program arg1 arg2"
    QStringList Opened;
    // Listings made up in code: a native folder found here is listed from
    // these entries (their Tail as given) and never read from the disc.
    QMap<QByteArray, std::vector<FolderEntry>> Listings;
    // Native folders that cannot be listed, as one without permission.
    QSet<QByteArray> Unlistable;
    // Runs before every folder listing: what another program does while a
    // disc is walked.
    std::function<void()> WhileListing;
    // Lets a walk list folders ahead on other threads, as the real platform
    // does; only for tests whose listings do not change as they go.
    bool ListsAhead = false;

    // Every start with its argument list as given.
    struct StartedProgram {
        QString Program;
        QStringList Arguments;
    };
    QList<StartedProgram> Programs;
    bool StartFails = false;  // StartProgram reports a failure
    bool OpenFails = false;   // OpenDocument finds no program

    // A scripted CD drive: the disc now in it. An empty root is a disc the
    // desktop has not mounted.
    void InsertDisc(QChar letter, const QString& mediaId, const QString& root);
    int IdentityReads = 0;

    DriveType DriveKind(QChar letter) override;
    QString NativeRoot(QChar letter) override;
    QString MediaIdentity(QChar letter) override;
    QString VolumeLabel(QChar letter) override;
    int AudioTrackCount(QChar letter) override;
    // The real folder listing, unless Listings holds the folder.
    bool ListFolder(const QByteArray& nativeFolder, std::vector<FolderEntry>& entries,
                    const TailRequest* tails = nullptr) override;
    bool ListsOnAnyThread() const override { return ListsAhead; }
    bool StartProgram(const QString& program, const QStringList& arguments) override;
    void OpenDocument(const QString& nativePath, std::function<void(bool)> finished) override;
    std::uint32_t ElapsedMs() override { return Ticks; }
};
