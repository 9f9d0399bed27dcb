#include "scan/CollectFiles.h"

#include "catalog/PathForms.h"
#include "platform/Platform.h"

#include <QFile>
#include <QSet>
#include <vector>

namespace {

// The naming reads a tag from files whose extension contains "MP3".
bool MayHoldTag(const QString& name)
{
    const int dot = name.lastIndexOf(u'.');
    return dot >= 0 && QStringView(name).mid(dot).contains(QLatin1String("MP3"), Qt::CaseInsensitive);
}

// Each audio track shows as a small file, as the original platform showed them.
constexpr qint64 AudioTrackFileSize = 44;

class Walk {
public:
    Walk(Platform& platform, const QStringList& fileTypes, ScanFiles& files)
        : platform_(platform), files_(files)
    {
        typeWords_ = fileTypes.mid(0, std::max<qsizetype>(0, fileTypes.size() - 1));
    }

    void AddAudioTracks(const QString& root, int count)
    {
        for (int t = 1; t <= count; ++t) {
            FolderEntry e;
            e.Name = QStringLiteral("Track%1.cda").arg(t, 2, 10, QChar(u'0'));
            e.Type = FolderEntry::Kind::File;
            e.Size = AudioTrackFileSize;
            AddFile(root, e);
        }
    }

    void Folder(const QString& letterFolder, const QByteArray& nativeFolder)
    {
        std::vector<FolderEntry> entries;
        if (!platform_.ListFolder(nativeFolder, entries, &tags_))
            return;  // a folder that cannot be listed is passed over
        const QByteArray nativePrefix = nativeFolder.endsWith('/') ? nativeFolder : nativeFolder + '/';
        for (const FolderEntry& e : entries) {
            if (e.Name.startsWith(u'.'))
                continue;
            if (e.Type == FolderEntry::Kind::Folder) {
                // A drive is one file system; a bind mount could lead back up.
                if (e.OtherFileSystem || visited_.contains(e.FolderKey))
                    continue;
                visited_.insert(e.FolderKey);
                Folder(letterFolder + LetterNameOf(e.Name) + u'\\', nativePrefix + e.NativeName);
            } else if (e.Type == FolderEntry::Kind::File) {
                AddFile(letterFolder, e);
            }
        }
    }

private:
    void AddFile(const QString& letterFolder, const FolderEntry& e)
    {
        const int dot = e.Name.lastIndexOf(u'.');
        if (dot < 0)
            return;
        const QStringView ext = QStringView(e.Name).mid(dot);
        for (const QString& word : typeWords_) {
            if (!ext.contains(word, Qt::CaseInsensitive))
                continue;
            files_.ScanSizes << (word == QLatin1String("CDA") ? QStringLiteral("N/A") : FormatSizeText(e.Size / 1024));
            files_.ScanPaths << letterFolder + LetterNameOf(e.Name);
            files_.TagBlocks << e.Tail;
            return;
        }
    }

    Platform& platform_;
    ScanFiles& files_;
    QStringList typeWords_;
    QSet<quint64> visited_;
    TailRequest tags_{128, &MayHoldTag};
};

}  // namespace

QString FormatSizeText(qint64 kilobytes)
{
    return QString::asprintf("%6lld Kb", static_cast<long long>(kilobytes));
}

void CollectFiles(Platform& platform, const QString& folder, const QStringList& fileTypes, ScanFiles& files)
{
    if (folder.size() < 2 || folder[1] != u':')
        return;
    const QString letterFolder = folder.endsWith(u'\\') ? folder : folder + u'\\';
    const QChar letter = letterFolder[0];
    Walk walk(platform, fileTypes, files);
    const bool root = letterFolder.size() == 3;
    if (root && platform.GetDriveType(letter) == Platform::DriveType::CdRom)
        walk.AddAudioTracks(letterFolder, platform.AudioTrackCount(letter));
    const QString native = NativePathOf(platform, letterFolder);
    if (!native.isEmpty())
        walk.Folder(letterFolder, QFile::encodeName(native));
}
