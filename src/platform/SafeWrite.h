#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QSaveFile;

// Finishes a QSaveFile: its buffer reaches the disc first, so that a full
// disc or a size limit makes the old file stay instead of an empty or cut
// one replacing it. Returns the empty string, or why the file could not be
// written ("No space left on device"); on failure the old file is untouched.
QString CommitSaveFile(QSaveFile& file);

// A QSaveFile for a native path (NativeNames.h). Qt names a file by its UTF-8
// text, so a path whose bytes are not UTF-8 is written under a stand-in name
// beside it, reached through its folder's descriptor, and once complete
// renamed onto its own bytes: the file still appears whole or not at all.
// Any other path is the QSaveFile's own.
class NativeSaveFile {
public:
    explicit NativeSaveFile(const QString& nativePath);
    ~NativeSaveFile();
    NativeSaveFile(const NativeSaveFile&) = delete;
    NativeSaveFile& operator=(const NativeSaveFile&) = delete;

    QSaveFile& File() { return *file_; }
    // CommitSaveFile, then the rename onto the path's bytes.
    QString Commit();

private:
    int folderFd_ = -1;
    QByteArray standIn_;  // the stand-in's name and the real one, in the folder
    QByteArray name_;
    std::unique_ptr<QSaveFile> file_;
};

// Writes the whole of `data` to `path` through a NativeSaveFile. Returns the empty
// string, or why it could not.
QString WriteFileAtomically(const QString& path, const QByteArray& data, bool directWriteFallback = false);

// True when both paths name one existing file (same device and inode), links
// and other spellings of the path included.
bool IsSameFile(const QString& a, const QString& b);

// The files an output must never overwrite: the catalogue file in use and the
// settings file. Either may be empty (a server catalogue has no file).
struct ProtectedFiles {
    QString CatalogFile;
    QString SettingsFile;

    // "FILE is the open catalogue: choose another name" (or "... is the
    // settings file: ..."), or the empty string when `path` is neither.
    QString RefusalFor(const QString& path) const;
};
