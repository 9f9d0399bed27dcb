#include "FakePlatform.h"

#include "platform/Errors.h"
#include "platform/LinuxPlatform.h"

Platform::DriveType FakePlatform::GetDriveType(QChar letter)
{
    auto it = Drives.find(letter.toUpper());
    return it == Drives.end() ? DriveType::NoRoot : it->Type;
}

QString FakePlatform::NativeRoot(QChar letter) { return Drives.value(letter.toUpper()).Root; }

QString FakePlatform::MediaIdentity(QChar letter)
{
    const Drive d = Drives.value(letter.toUpper());
    if (!d.DeviceError.isEmpty())
        throw JukoraError(d.DeviceError);
    return d.MediaId;
}

QString FakePlatform::VolumeLabel(QChar letter) { return Drives.value(letter.toUpper()).Label; }

int FakePlatform::AudioTrackCount(QChar letter) { return Drives.value(letter.toUpper()).AudioTracks; }

bool FakePlatform::StartProgram(const QString& program, const QStringList& arguments)
{
    Started << (QStringList{program} + arguments).join(' ');
    return true;
}

bool FakePlatform::OpenDocument(const QString& nativePath)
{
    Opened << nativePath;
    return true;
}

bool FakePlatform::ListFolder(const QByteArray& nativeFolder, std::vector<FolderEntry>& entries,
                              const TailRequest* tails)
{
    if (const auto it = Listings.find(nativeFolder); it != Listings.end()) {
        entries = *it;
        return true;
    }
    return ListNativeFolder(nativeFolder, entries, tails);
}
