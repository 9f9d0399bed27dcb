#include "scan/CollectFiles.h"

#include "catalog/PathForms.h"
#include "catalog/StoredSize.h"
#include "platform/FilePool.h"
#include "platform/NativeNames.h"
#include "platform/Platform.h"
#include "scan/AudioKind.h"

#include <QFile>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The naming reads a tag from files whose extension contains "MP3".
bool MayHoldTag(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot >= 0 && HoldsAsciiWord(name.utf16() + dot, size_t(name.size() - dot), "MP3");
}

// Plain ASCII words compare alike as bytes and as text, except the few
// letters that Unicode case folding also reaches from other characters.
bool ComparesAsBytes(const QString& word)
{
    for (QChar c : word)
        if (c.unicode() >= 0x80 || c.toUpper() == u'K' || c.toUpper() == u'S' || c.toUpper() == u'I')
            return false;
    return true;
}

QString SizeText(const FoundFile& f) { return f.AudioTrack ? NoSizeText() : FormatSizeText(f.Entry.Size / 1024); }

void AppendOne(const FoundFile& f, ScanFiles& files)
{
    files.ScanSizes << SizeText(f);
    files.ScanPaths << f.LetterFolder + LetterNameOf(f.Entry.Name);
    files.TagBlocks << f.Entry.Tail;
    const auto* rich = std::any_cast<RichTag>(&f.Entry.FileRead);
    files.RichTags << (rich ? std::optional<RichTag>(*rich) : std::nullopt);
}

// The type words a walk collects by, in the catalogue's order: those before
// "APP" (the last entry when there is none), and with all audio every entry
// but "APP".
QStringList CollectedWords(const QStringList& fileTypes, bool allAudio)
{
    const qsizetype app = fileTypes.indexOf(QStringLiteral("APP"));
    if (!allAudio)
        return fileTypes.mid(0, app >= 0 ? app : std::max<qsizetype>(0, fileTypes.size() - 1));
    QStringList words = fileTypes;
    words.removeAll(QStringLiteral("APP"));
    return words;
}

std::any ReadRichTagOf(int fd, const QString& name)
{
    auto tag = ReadRichTag(fd, name);
    return tag ? std::any(std::move(*tag)) : std::any();
}

// Each audio track shows in the disc's root as TrackNN.cda, a file of 44 bytes.
constexpr qint64 AudioTrackFileSize = 44;

// A subfolder's listing, made ahead on a thread of the file pool while the
// walk is still in the folders before it.
struct Listing {
    QByteArray NativeFolder;
    AheadQueue::Task Task;
    bool Readable = false;
    std::vector<FolderEntry> Entries;
    std::exception_ptr Failure;
};

class Walk {
public:
    Walk(Platform& platform, const QStringList& fileTypes, ScanFiles& files, WalkSink* sink, CollectChoice choice)
        : platform_(platform), files_(files), sink_(sink)
    {
        if (platform.ListsOnAnyThread())
            ahead_.emplace(FilePool::Shared());
        typeWords_ = CollectedWords(fileTypes, choice.AllAudio);
        if (choice.RichTags) {
            tags_.Wanted = &MayHoldRichTag;
            tags_.ReadFile = &ReadRichTagOf;
        }
        bool bytes = true;
        for (const QString& word : typeWords_) {
            upperWords_.push_back(word.toUpper().toLatin1().toStdString());
            bytes = bytes && ComparesAsBytes(word);
        }
        if (bytes)
            tags_.Keep = [this](std::string_view name, bool folder) {
                return !name.starts_with('.') && (folder || TypeOf(name) >= 0);
            };
    }

    void AddAudioTracks(const QString& root, int count)
    {
        for (int t = 1; t <= count; ++t) {
            FolderEntry e;
            e.Name = QStringLiteral("Track%1.cda").arg(t, 2, 10, QChar(u'0'));
            e.NativeName = e.Name.toLatin1();
            e.Type = FolderEntry::Kind::File;
            e.Size = AudioTrackFileSize;
            AddFile(root, e);
        }
    }

    // A folder's listing, which `listed` holds when it was posted ahead.
    void Folder(const QString& letterFolder, const QByteArray& nativeFolder, Listing* listed = nullptr)
    {
        if (stopped_ || (sink_ && (stopped_ = sink_->StopWalk())))
            return;
        if (sink_)
            sink_->EnterFolder(nativeFolder);
        std::vector<FolderEntry> entries;
        bool readable;
        if (listed) {
            ahead_->Claim(listed->Task);
            if (listed->Failure)
                std::rethrow_exception(listed->Failure);
            readable = listed->Readable;
            entries = std::move(listed->Entries);
        } else {
            readable = platform_.ListFolder(nativeFolder, entries, &tags_);
        }
        if (!readable) {
            // Passed over, and said so at the end.
            if (sink_)
                sink_->Unreadable(nativeFolder);
            return;
        }
        const QByteArray nativePrefix = nativeFolder.endsWith('/') ? nativeFolder : nativeFolder + '/';
        std::unique_ptr<Listing[]> subfolders;
        size_t posted = 0;
        const auto dropUnclaimed = qScopeGuard([&] {
            for (size_t k = 0; k < posted; ++k)
                ahead_->Drop(subfolders[k].Task);
        });
        if (ahead_)
            PostSubfolders(entries, nativePrefix, subfolders, posted);
        size_t next = 0;  // of subfolders
        for (FolderEntry& e : entries) {
            if (e.Name.startsWith(u'.'))
                continue;
            if (e.Type == FolderEntry::Kind::Folder) {
                if (!MayEnter(e))
                    continue;
                Listing* sub = ahead_ ? &subfolders[next++] : nullptr;
                if (visited_.contains(e.FolderKey))
                    continue;
                visited_.insert(e.FolderKey);
                Folder(letterFolder + LetterNameOf(e.Name) + u'\\',
                       sub ? sub->NativeFolder : nativePrefix + e.NativeName, sub);
            } else if (e.Type == FolderEntry::Kind::File) {
                AddFile(letterFolder, e);
                if (sink_ && found_.size() >= ReportEvery)
                    Report();
            }
        }
        if (sink_)
            Report();
    }

    // The files found after the last folder's report.
    void Finish()
    {
        if (sink_)
            Report();
    }

    void Report()
    {
        if (!found_.empty())
            sink_->Found(found_);
        found_.clear();
    }

private:
    // A subfolder the walk enters unless it has been there (a bind mount
    // could lead back up): a drive is one file system, and names that begin
    // with "." are passed over.
    static bool MayEnter(const FolderEntry& e) { return !e.OtherFileSystem && !e.Name.startsWith(u'.'); }

    // Posts the listings of the subfolders the walk may enter, the last first,
    // so that the pool lists the one it enters next first.
    // `count` is their number as soon as they have places, so that a failure
    // part-way still drops those already posted.
    void PostSubfolders(const std::vector<FolderEntry>& entries, const QByteArray& nativePrefix,
                        std::unique_ptr<Listing[]>& subfolders, size_t& count)
    {
        std::vector<const FolderEntry*> folders;
        for (const FolderEntry& e : entries)
            if (e.Type == FolderEntry::Kind::Folder && MayEnter(e))
                folders.push_back(&e);
        if (folders.empty())
            return;
        subfolders = std::make_unique<Listing[]>(folders.size());
        count = folders.size();
        for (size_t k = folders.size(); k-- > 0;) {
            Listing& sub = subfolders[k];
            sub.NativeFolder = nativePrefix + folders[k]->NativeName;
            ahead_->Post(sub.Task, [this, &sub] {
                try {
                    sub.Readable = platform_.ListFolder(sub.NativeFolder, sub.Entries, &tags_);
                } catch (...) {
                    sub.Failure = std::current_exception();
                }
            });
        }
    }

    // The first type word inside the extension of a native name, -1 for none.
    int TypeOf(std::string_view name) const
    {
        const size_t dot = name.rfind('.');
        if (dot == std::string_view::npos)
            return -1;
        for (size_t w = 0; w < upperWords_.size(); ++w)
            if (HoldsAsciiWord(name.data() + dot, name.size() - dot, upperWords_[w]))
                return int(w);
        return -1;
    }

    int TypeOf(const FolderEntry& e) const
    {
        if (tags_.Keep)
            return TypeOf(std::string_view(e.NativeName.constData(), size_t(e.NativeName.size())));
        const qsizetype dot = e.Name.lastIndexOf(u'.');
        if (dot < 0)
            return -1;
        const QStringView ext = QStringView(e.Name).mid(dot);
        for (qsizetype w = 0; w < typeWords_.size(); ++w)
            if (ext.contains(typeWords_[w], Qt::CaseInsensitive))
                return int(w);
        return -1;
    }

    void AddFile(const QString& letterFolder, FolderEntry& e)
    {
        const int type = TypeOf(e);
        if (type < 0)
            return;
        FoundFile f{letterFolder, std::move(e), typeWords_[type] == QLatin1String("CDA")};
        if (sink_)
            found_.push_back(std::move(f));
        else
            AppendOne(f, files_);
    }

    // A folder of thousands of files still feeds the sink as it goes.
    static constexpr int ReportEvery = 256;

    Platform& platform_;
    ScanFiles& files_;
    WalkSink* sink_;
    bool stopped_ = false;
    std::vector<FoundFile> found_;
    QStringList typeWords_;
    std::vector<std::string> upperWords_;
    QSet<quint64> visited_;
    TailRequest tags_{128, &MayHoldTag, {}, {}};
    // The subfolders' listings posted ahead, when the platform lists on any thread.
    std::optional<AheadQueue> ahead_;
};

}  // namespace

void AppendFound(const std::vector<FoundFile>& found, ScanFiles& files)
{
    for (const FoundFile& f : found)
        AppendOne(f, files);
}

void CollectFiles(Platform& platform, const QString& folder, const QStringList& fileTypes, ScanFiles& files,
                  WalkSink* sink, CollectChoice choice)
{
    if (folder.size() < 2 || folder[1] != u':')
        return;
    const QString letterFolder = folder.endsWith(u'\\') ? folder : folder + u'\\';
    const QChar letter = letterFolder[0];
    Walk walk(platform, fileTypes, files, sink, choice);
    const bool root = letterFolder.size() == 3;
    if (root && platform.DriveKind(letter) == Platform::DriveType::CdRom)
        walk.AddAudioTracks(letterFolder, platform.AudioTrackCount(letter));
    const QString native = NativePathOf(platform, letterFolder);
    if (!native.isEmpty())
        walk.Folder(letterFolder, NativeBytes(native));
    walk.Finish();
}
