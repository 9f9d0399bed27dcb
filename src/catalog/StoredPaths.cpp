#include "catalog/StoredPaths.h"

#include "catalog/PathForms.h"
#include "catalog/TextRules.h"
#include "platform/NativeNames.h"
#include "platform/Platform.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace {

QString Join(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// One walk down a stored path. letterSoFar is the letter-form path of the
// folders taken so far, as the scan saw them, for the scan's rule.
class StoredWalk {
public:
    StoredWalk(Platform& platform, const QString& storedPath, const QString* storedFileName, StoredPathMemo& memo)
        : platform_(platform), fileName_(storedFileName), memo_(memo)
    {
        names_ = storedPath.mid(2).split(u'\\', Qt::SkipEmptyParts);
        QString prefix = QStringLiteral(":\\");
        for (const QString& name : names_) {
            prefix += name + u'\\';
            prefixes_ << prefix;
        }
    }

    std::optional<QString> From(const QString& nativeFolder, const QString& letterSoFar, int i)
    {
        if (i == names_.size())
            return fileName_ ? FileIn(nativeFolder, letterSoFar)
                             : std::optional<QString>(Join(nativeFolder, QString()));
        // The folder as stored first; the parent is listed only when that
        // does not lead to the file.
        const QString asStored = AsStored(nativeFolder, i);
        if (!asStored.isEmpty())
            if (auto found = Down(nativeFolder, letterSoFar, asStored, i))
                return found;
        for (const QString& name : Listed(nativeFolder, letterSoFar, i))
            if (name != asStored)
                if (auto found = Down(nativeFolder, letterSoFar, name, i))
                    return found;
        return std::nullopt;
    }

    // Where nothing leads to the file: the folders found as far as they go,
    // then the rest as stored, so a message names what really is there.
    QString Formed(const QString& root, const QString& letterRoot)
    {
        QString native = root, letter = letterRoot;
        int i = 0;
        for (; i < names_.size(); ++i) {
            QString found = AsStored(native, i);
            if (found.isEmpty()) {
                const QStringList listed = Listed(native, letter, i);
                if (listed.isEmpty())
                    break;
                found = listed[0];
            }
            native = Join(native, found);
            letter += LetterNameOf(ReadableText(found)) + u'\\';
        }
        for (; i < names_.size(); ++i)
            native = Join(native, NativeTextOfReadable(NativeNameOf(names_[i])));
        return fileName_ ? Join(native, NativeTextOfReadable(NativeNameOf(LetterFileNameOf(*fileName_))))
                         : Join(native, QString());
    }

private:
    // A folder's entries by their stored texts, listed on first need.
    const StoredPathMemo::Folder& Indexed(const QString& nativeFolder, const QString& letterSoFar)
    {
        auto known = memo_.Folders.constFind(nativeFolder);
        if (known != memo_.Folders.constEnd())
            return *known;
        std::vector<FolderEntry> entries;
        platform_.ListFolder(NativeBytes(nativeFolder), entries);
        StoredPathMemo::Folder folder;
        // Matched by the readable name the scan stored, reached by the bytes.
        for (const FolderEntry& e : entries) {
            const QString letterName = LetterNameOf(e.Name);
            if (e.Type == FolderEntry::Kind::Folder)
                folder.SubFolders[StoredFolderText(letterSoFar + letterName + u'\\')] << NativeText(e.NativeName);
            else if (e.Type == FolderEntry::Kind::File)
                folder.Files.emplace(StoredFileNameText(letterName), NativeText(e.NativeName));  // the first one stays
        }
        return *memo_.Folders.insert(nativeFolder, folder);
    }

    std::optional<QString> Down(const QString& nativeFolder, const QString& letterSoFar, const QString& name, int i)
    {
        return From(Join(nativeFolder, name), letterSoFar + LetterNameOf(ReadableText(name)) + u'\\', i + 1);
    }

    // The component's name as stored, when such a folder exists.
    QString AsStored(const QString& nativeFolder, int i) const
    {
        const QString name = NativeTextOfReadable(NativeNameOf(names_[i]));
        return NativeIsFolder(Join(nativeFolder, name)) ? name : QString();
    }

    // The folders of the parent, in listing order, that the scan would have
    // stored as the stored text up to this component.
    QStringList Listed(const QString& nativeFolder, const QString& letterSoFar, int i)
    {
        return Indexed(nativeFolder, letterSoFar).SubFolders.value(prefixes_[i]);
    }

    std::optional<QString> FileIn(const QString& nativeFolder, const QString& letterSoFar)
    {
        const QString asStored = Join(nativeFolder, NativeTextOfReadable(NativeNameOf(LetterFileNameOf(*fileName_))));
        if (NativeIsFile(asStored))
            return asStored;
        const StoredPathMemo::Folder& folder = Indexed(nativeFolder, letterSoFar);
        const auto found = folder.Files.constFind(*fileName_);
        if (found != folder.Files.constEnd())
            return Join(nativeFolder, *found);
        return std::nullopt;
    }

    Platform& platform_;
    const QString* fileName_;
    StoredPathMemo& memo_;
    QStringList names_;
    QStringList prefixes_;
};

// A "." or ".." component would lead out of the drive, or elsewhere on it,
// and a scan never stores one: such a row, planted in a shared catalogue,
// names no file. Judged by the text alone, so links the scan followed stay.
bool ClimbsOut(const QString& storedPath, const QString* fileName)
{
    const QString whole = fileName ? storedPath + u'\\' + *fileName : storedPath;
    for (const QString& name : whole.split(u'\\', Qt::SkipEmptyParts)) {
        const QString trimmed = name.startsWith(u':') ? name.mid(1) : name;
        if (trimmed == u'.' || trimmed == QLatin1String(".."))
            return true;
    }
    return false;
}

QString Walk(Platform& platform, QChar letter, const QString& storedPath, const QString* fileName, StoredPathMemo* memo)
{
    if (ClimbsOut(storedPath, fileName))
        return {};
    const QString root = NativePathOf(platform, QString(letter) + QStringLiteral(":\\"));
    if (root.isEmpty())
        return {};
    if (!storedPath.startsWith(QLatin1String(":\\")))
        return NativePathOf(platform,
                            QString(letter) + storedPath + (fileName ? LetterFileNameOf(*fileName) : QString()));
    StoredPathMemo once;
    StoredWalk walk(platform, storedPath, fileName, memo ? *memo : once);
    const QString letterRoot = QString(letter.toUpper()) + QStringLiteral(":\\");
    if (const auto found = walk.From(root, letterRoot, 0))
        return *found;
    return walk.Formed(root, letterRoot);
}

}  // namespace

QString LetterFileNameOf(const QString& storedFileName) { return QString(storedFileName).replace(u'*', u'\''); }

QString ResolveStoredFile(Platform& platform, QChar letter, const QString& storedPath, const QString& storedFileName,
                          StoredPathMemo* memo)
{
    return Walk(platform, letter, storedPath, &storedFileName, memo);
}

QString ResolveStoredFolder(Platform& platform, QChar letter, const QString& storedPath, const QString& storedFileName,
                            StoredPathMemo* memo)
{
    if (!storedFileName.isEmpty()) {
        const QString file = Walk(platform, letter, storedPath, &storedFileName, memo);
        if (NativeIsFile(file))
            return file.left(file.lastIndexOf(u'/') + 1);
    }
    QString folder = Walk(platform, letter, storedPath, nullptr, memo);
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}
