#include "FakePlatform.h"

#include "platform/Errors.h"
#include "platform/LinuxPlatform.h"

Platform::DriveType FakePlatform::DriveKind(QChar letter)
{
    auto it = Drives.find(letter.toUpper());
    return it == Drives.end() ? DriveType::NoRoot : it->Type;
}

QString FakePlatform::NativeRoot(QChar letter) { return Drives.value(letter.toUpper()).Root; }

QString FakePlatform::MediaIdentity(QChar letter)
{
    // Counted before the possible throw, so failed reads count too.
    ++IdentityReads;
    // An unknown letter yields a default Drive without adding one to the map, hence an empty id.
    const Drive d = Drives.value(letter.toUpper());
    if (!d.DeviceError.isEmpty())
        throw JukoraError(d.DeviceError);
    return d.MediaId;
}

QString FakePlatform::VolumeLabel(QChar letter) { return Drives.value(letter.toUpper()).Label; }

int FakePlatform::AudioTrackCount(QChar letter) { return Drives.value(letter.toUpper()).AudioTracks; }

bool FakePlatform::StartProgram(const QString& program, const QStringList& arguments)
{
    if (StartFails)
        return false;
    Started << (QStringList{program} + arguments).join(' ');
    Programs << StartedProgram{program, arguments};
    return true;
}

void FakePlatform::OpenDocument(const QString& nativePath, std::function<void(bool)> finished)
{
    if (!OpenFails)
        Opened << nativePath;
    if (finished)
        finished(!OpenFails);
}

void FakePlatform::InsertDisc(QChar letter, const QString& mediaId, const QString& root)
{
    Drive& d = Drives[letter.toUpper()];
    d.Type = DriveType::CdRom;
    d.MediaId = mediaId;
    d.Root = root;
}

bool FakePlatform::ListFolder(const QByteArray& nativeFolder, std::vector<FolderEntry>& entries,
                              const TailRequest* tails)
{
    // Runs ahead of both lookups, so the hook can still change the outcome of this very listing.
    if (WhileListing)
        WhileListing();
    if (Unlistable.contains(nativeFolder))
        return false;
    if (const auto it = Listings.find(nativeFolder); it != Listings.end()) {
        entries = *it;
        return true;
    }
    return ListNativeFolder(nativeFolder, entries, tails);
}
