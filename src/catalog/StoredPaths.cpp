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
            letter += LetterNameOf(found) + u'\\';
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

    std::optional<QString> Down(const QString& nativeFolder, const QString& letterSoFar, const QString& name, int i)
    {
        return From(Join(nativeFolder, name), letterSoFar + LetterNameOf(name) + u'\\', i + 1);
    }

    // The component's name as stored, when such a folder exists.
    QString AsStored(const QString& nativeFolder, int i) const
    {
        const QString name = NativeNameOf(names_[i]);
        return QFileInfo(Join(nativeFolder, name)).isDir() ? name : QString();
    }

    // The folders of the parent, in listing order, that the scan would have
    // stored as the stored text up to this component.
    QStringList Listed(const QString& nativeFolder, const QString& letterSoFar, int i)
    {
        QStringList names;
        for (const FolderEntry& e : List(nativeFolder))
            if (e.Type == FolderEntry::Kind::Folder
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

QString ResolveStoredFolder(Platform& platform, QChar letter, const QString& storedPath,
                            const QString& storedFileName)
{
    if (!storedFileName.isEmpty()) {
        const QString file = Walk(platform, letter, storedPath, &storedFileName);
        if (QFileInfo(file).isFile())
            return file.left(file.lastIndexOf(u'/') + 1);
    }
    QString folder = Walk(platform, letter, storedPath, nullptr);
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}
