// A [Drives] entry, and the mount table the start-up assignment reads: an
// entry that parses names a letter A to Z and writes back as text that
// parses to the same entry; every letter handed out is A to Z.
#include "FuzzInput.h"
#include "platform/DriveMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const QString text = TakeText(in, 80);
    if (const auto parsed = DriveMap::ParseAssignment(text)) {
        const QChar letter = parsed->first;
        FUZZ_ASSERT(letter >= u'A' && letter <= u'Z', Shown(text));
        const QString back = QString(letter) + u'=' + DriveMap::EntryText(parsed->second);
        const auto again = DriveMap::ParseAssignment(back);
        FUZZ_ASSERT(again && *again == *parsed, Shown(text) + " -> " + Shown(back));
    }
    DriveMap map;
    if (const auto parsed = DriveMap::ParseAssignment(text))
        map.Entries.insert(parsed->first, parsed->second);
    const QList<MountedFileSystem> mounts = ParseMountInfo(TakeText(in, 400));
    map.AssignMissing({QStringLiteral("/dev/sr0")}, mounts);
    for (auto it = map.Entries.begin(); it != map.Entries.end(); ++it)
        FUZZ_ASSERT(it.key() >= u'A' && it.key() <= u'Z', Shown(QString(it.key())));
    return 0;
}
