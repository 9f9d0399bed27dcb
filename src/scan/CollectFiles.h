#pragma once

#include "platform/Platform.h"
#include "scan/RichTag.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// The files a scan collects, in walk order: their letter-form paths, their
// size texts, and for MP3 files the last 128 bytes, where a tag would be
// (empty when unreadable), and, when asked for, each file's rich tag. The
// tags are read with their folder's listing: opening each file again by its
// full path would double the walk's cost.
struct ScanFiles {
    QStringList ScanPaths;
    QStringList ScanSizes;
    QList<QByteArray> TagBlocks;
    QList<std::optional<RichTag>> RichTags;
};

// What a walk collects beyond CD audio, MP3 and WAV files, and reads with them.
struct CollectChoice {
    bool AllAudio = false;  // FLAC, Ogg, Opus, M4A and WMA files too
    bool RichTags = false;  // each tag-carrying file's rich tag
};

// A collected file before it becomes the lists' texts. A walk on a thread of
// its own hands these on, and the taking side makes the texts, so that the
// walk does little more than the file system's calls.
struct FoundFile {
    QString LetterFolder;  // "D:\Music\"
    FolderEntry Entry;
    bool AudioTrack = false;  // a CD-audio track: its size reads "N/A"
};

// Appends found files to the lists, in their order.
void AppendFound(const std::vector<FoundFile>& found, ScanFiles& files);

// Told of a walk as it goes, on the walking thread: each folder as it is
// entered, and the files found since it was last told, in walk order, which
// it takes (a scan names and inserts them meanwhile). A walk that is told to
// stop returns at its next folder.
class WalkSink {
public:
    virtual ~WalkSink() = default;
    virtual void EnterFolder(const QByteArray& nativeFolder) {}
    virtual void Found(std::vector<FoundFile>& found) {}
    virtual bool StopWalk() { return false; }
    // A folder that could not be listed (no permission, a path beyond the
    // system's limit): it is passed over.
    virtual void Unreadable(const QByteArray& nativeFolder) {}
};

// Appends the catalogue files below a letter-form folder ("D:\") to `files`,
// depth first. A file is collected when its extension contains one of the
// type words, the first that occurs deciding: the entries of `fileTypes`
// before "APP" ("CDA", "MP3", "WAV"), or with the choice of all audio every
// entry but "APP". Names that begin with
// "." are passed over; only regular files (or links to them) are collected;
// links to folders, other file systems and folders that cannot be listed are
// not walked. The root of a CD drive holding audio tracks lists them first,
// as Track01.cda, Track02.cda, ...
// With a sink, the files go to the sink and `files` stays empty.
void CollectFiles(Platform& platform, const QString& folder, const QStringList& fileTypes, ScanFiles& files,
                  WalkSink* sink = nullptr, CollectChoice choice = {});
