#include "catalog/StoredPaths.h"

#include "catalog/PathForms.h"
#include "catalog/TextRules.h"
#include "platform/Platform.h"

#include <QFile>
#include <QFileInfo>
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
    StoredWalk(Platform& platform, const QString& storedPath, const QString* storedFileName)
        : platform_(platform), fileName_(storedFileName)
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
            return fileName_ ? FileIn(nativeFolder) : std::optional<QString>(Join(nativeFolder, QString()));
        for (const QString& name : FolderCandidates(nativeFolder, letterSoFar, i))
            if (auto found = From(Join(nativeFolder, name), letterSoFar + LetterNameOf(name) + u'\\', i + 1))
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
            const QStringList found = FolderCandidates(native, letter, i);
            if (found.isEmpty())
                break;
            native = Join(native, found[0]);
            letter += LetterNameOf(found[0]) + u'\\';
        }
        for (; i < names_.size(); ++i)
            native = Join(native, NativeNameOf(names_[i]));
        return fileName_ ? Join(native, NativeNameOf(LetterFileNameOf(*fileName_))) : Join(native, QString());
    }

private:
    std::vector<FolderEntry> List(const QString& nativeFolder)
    {
        std::vector<FolderEntry> entries;
        platform_.ListFolder(QFile::encodeName(nativeFolder), entries);
        return entries;
    }

    QStringList FolderCandidates(const QString& nativeFolder, const QString& letterSoFar, int i)
    {
        QStringList names;
        const QString asStored = NativeNameOf(names_[i]);
        if (QFileInfo(Join(nativeFolder, asStored)).isDir())
            names << asStored;
        for (const FolderEntry& e : List(nativeFolder))
            if (e.Type == FolderEntry::Kind::Folder && e.Name != asStored
                && StoredFolderText(letterSoFar + LetterNameOf(e.Name) + u'\\') == prefixes_[i])
                names << e.Name;
        return names;
    }

    std::optional<QString> FileIn(const QString& nativeFolder)
    {
        const QString asStored = Join(nativeFolder, NativeNameOf(LetterFileNameOf(*fileName_)));
        if (QFileInfo(asStored).isFile())
            return asStored;
        for (const FolderEntry& e : List(nativeFolder))
            if (e.Type == FolderEntry::Kind::File && StoredFileNameText(LetterNameOf(e.Name)) == *fileName_)
                return Join(nativeFolder, e.Name);
        return std::nullopt;
    }

    Platform& platform_;
    const QString* fileName_;
    QStringList names_;
    QStringList prefixes_;
};

QString Walk(Platform& platform, QChar letter, const QString& storedPath, const QString* fileName)
{
    const QString root = NativePathOf(platform, QString(letter) + QStringLiteral(":\\"));
    if (root.isEmpty())
        return {};
    if (!storedPath.startsWith(QLatin1String(":\\")))
        return NativePathOf(platform, QString(letter) + storedPath + (fileName ? LetterFileNameOf(*fileName) : QString()));
    StoredWalk walk(platform, storedPath, fileName);
    const QString letterRoot = QString(letter.toUpper()) + QStringLiteral(":\\");
    if (const auto found = walk.From(root, letterRoot, 0))
        return *found;
    return walk.Formed(root, letterRoot);
}

}  // namespace

QString LetterFileNameOf(const QString& storedFileName) { return QString(storedFileName).replace(u'*', u'\''); }

QString ResolveStoredFile(Platform& platform, QChar letter, const QString& storedPath, const QString& storedFileName)
{
    return Walk(platform, letter, storedPath, &storedFileName);
}

QString ResolveStoredFolder(Platform& platform, QChar letter, const QString& storedPath)
{
    QString folder = Walk(platform, letter, storedPath, nullptr);
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}
