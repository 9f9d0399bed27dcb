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
    StoredWalk(Platform& platform, QChar letter, const QString& storedPath, const QString* storedFileName)
        : platform_(platform), letter_(letter.toUpper()), fileName_(storedFileName)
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
    QChar letter_;
    const QString* fileName_;
    QStringList names_;
    QStringList prefixes_;
};

std::optional<QString> Walk(Platform& platform, QChar letter, const QString& storedPath, const QString* fileName)
{
    const QString root = NativePathOf(platform, QString(letter) + QStringLiteral(":\\"));
    if (root.isEmpty() || !storedPath.startsWith(QLatin1String(":\\")))
        return std::nullopt;
    StoredWalk walk(platform, letter, storedPath, fileName);
    return walk.From(root, QString(letter.toUpper()) + QStringLiteral(":\\"), 0);
}

}  // namespace

QString LetterFileNameOf(const QString& storedFileName) { return QString(storedFileName).replace(u'*', u'\''); }

QString ResolveStoredFile(Platform& platform, QChar letter, const QString& storedPath, const QString& storedFileName)
{
    if (const auto found = Walk(platform, letter, storedPath, &storedFileName))
        return *found;
    return NativePathOf(platform, QString(letter) + storedPath + LetterFileNameOf(storedFileName));
}

QString ResolveStoredFolder(Platform& platform, QChar letter, const QString& storedPath)
{
    if (const auto found = Walk(platform, letter, storedPath, nullptr))
        return *found;
    QString folder = NativePathOf(platform, QString(letter) + storedPath);
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}
