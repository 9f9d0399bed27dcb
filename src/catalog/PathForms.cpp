/*
 * Translates between letter-form and native paths by text work; Platform is asked only for a
 * drive's native root. Each direction cuts the path at its own separator first and converts the
 * single names afterwards, so a slash or backslash inside a name is not mistaken for a separator.
 */
#include "catalog/PathForms.h"

#include "platform/NativeNames.h"
#include "platform/Platform.h"

#include <QStringList>

QString LetterNameOf(const QString& nativeName)
{
    return nativeName.contains(u'\\') ? QString(nativeName).replace(u'\\', u'/') : nativeName;
}

QString NativeNameOf(const QString& letterName) { return QString(letterName).replace(u'/', u'\\'); }

QString NativePathOf(Platform& platform, const QString& letterPath)
{
    if (letterPath.size() < 2 || letterPath[1] != u':')
        return {};
    QString native = platform.NativeRoot(letterPath[0]);
    if (native.isEmpty())
        return {};
    // A root of "/" keeps its slash, which is why the joins below test for one before adding
    // another.
    while (native.size() > 1 && native.endsWith(u'/'))
        native.chop(1);
    const QStringList names = letterPath.mid(2).split(u'\\', Qt::SkipEmptyParts);
    for (const QString& name : names) {
        if (!native.endsWith(u'/'))
            native += u'/';
        native += NativeTextOfReadable(NativeNameOf(name));
    }
    if (letterPath.endsWith(u'\\') && !native.endsWith(u'/'))
        native += u'/';
    return native;
}

QString LetterPathOf(QChar letter, const QString& nativeRoot, const QString& nativePath)
{
    QString root = nativeRoot;
    while (root.size() > 1 && root.endsWith(u'/'))
        root.chop(1);
    QString rest;
    // The slash added to the root in the last test keeps "/mnt/cd2" from counting as inside
    // "/mnt/cd".
    if (nativePath == root)
        rest.clear();
    else if (root == QLatin1String("/") && nativePath.startsWith(u'/'))
        rest = nativePath.mid(1);
    else if (nativePath.startsWith(root + u'/'))
        rest = nativePath.mid(root.size() + 1);
    else
        return {};
    // Empty parts are kept, so a trailing slash comes back as a trailing backslash: "Rock/" gives
    // "Rock\".
    QStringList names = rest.split(u'/');
    for (QString& name : names)
        name = LetterNameOf(ReadableText(name));
    return QString(letter.toUpper()) + QStringLiteral(":\\") + names.join(u'\\');
}

// Without a backslash lastIndexOf gives -1, so the whole text is the name and FolderOf gives an
// empty text.
QString FileNameOf(const QString& letterPath) { return letterPath.mid(letterPath.lastIndexOf(u'\\') + 1); }

QString FolderOf(const QString& letterPath) { return letterPath.left(letterPath.lastIndexOf(u'\\') + 1); }
