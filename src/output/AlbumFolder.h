#pragma once

#include <QString>
#include <QStringList>

class Platform;

// The album folder is kept in the settings file either in letter form (the
// default "C:\"), which the drive map turns into a native folder, or as a
// native folder ("/home/me/Albums/"), "/" standing for the backslash that
// ends the letter form.

// Letter form with ":" second and at least three characters, or an absolute
// native path: the folders the album dialog accepts.
bool IsAlbumFolderText(const QString& albumPath);

// The text with its closing separator ("\" for letter form, "/" for native);
// empty stays empty.
QString WithClosingSeparator(const QString& albumPath);

// The native folder, ending with "/"; empty when the drive map lacks the
// letter or the text is neither form.
QString NativeAlbumFolder(Platform& platform, const QString& albumPath);

// The folder as messages name it: native, else as written.
QString ShownAlbumFolder(Platform& platform, const QString& albumPath);

// Deletes the regular files directly in a native folder, and links to them.
// Sub-folders, links to folders, other kinds of entry and files whose
// permission bits allow no writing stay; failures are not reported. The
// files of `keep` (the open catalogue, the settings file, the album's own
// songs) stay too, whatever name reaches them (same device and inode), and
// the return value counts the entries kept for that reason.
int ClearAlbumFolder(const QString& nativeFolder, const QStringList& keep = {});
