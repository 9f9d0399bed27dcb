/*
 * Turns LETTER=KIND:PATH text into map entries and back, and fills the map in two steps. Load
 * takes what the settings hold, then AssignMissing adds letters for places whose path is not
 * mapped yet, so it has to run after Load for saved letters to win. Lookups fold the letter to
 * upper case, as both filling steps store it. The mount list AssignMissing works from has the form
 * that ParseMountInfo makes of the kernel's text.
 */
#include "platform/DriveMap.h"

#include "platform/IniFile.h"

#include <QSet>

namespace {

const QString Section = QStringLiteral("Drives");

struct KindName {
    Platform::DriveType Type;
    const char* Name;
};
// Read in both directions. The names are lower case because ParseEntry lowers its input before
// comparing.
const KindName KindNames[] = {
    {Platform::DriveType::CdRom, "cdrom"},
    {Platform::DriveType::Fixed, "fixed"},
    {Platform::DriveType::Removable, "removable"},
    {Platform::DriveType::Remote, "remote"},
};

bool IsDriveLetter(QChar c) { return c.toUpper() >= u'A' && c.toUpper() <= u'Z'; }

// Network file systems become remote drives; of the rest only those on a
// block device are real places to catalogue (proc, tmpfs and friends are not).
bool IsNetworkFileSystem(const QString& type)
{
    static const QSet<QString> network = {"nfs", "nfs4",       "cifs",  "smb3",        "smbfs",     "ncpfs", "afs",
                                          "9p",  "fuse.sshfs", "davfs", "fuse.davfs2", "glusterfs", "ceph"};
    return network.contains(type);
}

bool IsRealFileSystem(const MountedFileSystem& m)
{
    // Tested first, because a source such as "server:/share" would fail the /dev/ test below.
    if (IsNetworkFileSystem(m.FileSystem))
        return true;
    if (m.FileSystem == "squashfs" || m.FileSystem == "iso9660" || m.FileSystem == "udf")
        return false;  // snaps and loop images; optical discs have their own letters
    return m.Source.startsWith(QLatin1String("/dev/")) && !m.Source.startsWith(QLatin1String("/dev/loop"));
}

// mountinfo writes blanks, tabs, newlines and backslashes as octal escapes.
QString Unescape(const QString& field)
{
    QString out;
    for (int i = 0; i < field.size(); ++i) {
        bool ok = false;
        // Three characters must follow the backslash: "\040" is octal for 32, a blank. If they are
        // no octal number, the backslash is copied as it stands.
        const int code = field[i] == u'\\' && i + 3 < field.size() ? field.mid(i + 1, 3).toInt(&ok, 8) : 0;
        if (ok) {
            out += QChar(code);
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

}  // namespace

std::optional<DriveMapEntry> DriveMap::ParseEntry(const QString& value)
{
    // The first colon splits, so a path may hold more of them: "remote:/mnt/a:b" gives the path
    // /mnt/a:b. A missing colon and an empty kind are both refused.
    const int colon = value.indexOf(u':');
    if (colon <= 0)
        return std::nullopt;
    const QString kind = value.left(colon).trimmed().toLower();
    const QString path = value.mid(colon + 1).trimmed();
    if (path.isEmpty())
        return std::nullopt;
    for (const KindName& k : KindNames)
        if (kind == QLatin1String(k.Name))
            return DriveMapEntry{k.Type, path};
    return std::nullopt;
}

std::optional<std::pair<QChar, DriveMapEntry>> DriveMap::ParseAssignment(const QString& text)
{
    // Splits at the first equals sign, so later ones stay in the path.
    const int eq = text.indexOf(u'=');
    const QString letter = text.left(eq).trimmed();
    if (eq < 0 || letter.size() != 1 || !IsDriveLetter(letter[0]))
        return std::nullopt;
    const auto entry = ParseEntry(text.mid(eq + 1));
    if (!entry)
        return std::nullopt;
    return std::make_pair(letter[0].toUpper(), *entry);
}

QString DriveMap::EntryText(const DriveMapEntry& entry)
{
    for (const KindName& k : KindNames)
        if (k.Type == entry.Type)
            return QLatin1String(k.Name) + u':' + entry.Path;
    return {};
}

void DriveMap::Load(const IniFile& ini)
{
    // When a letter appears twice, as "d" and "D", ReadString finds the first matching line both
    // times, so that line's value counts.
    for (const QString& key : ini.ReadSection(Section)) {
        if (key.size() != 1 || !IsDriveLetter(key[0]))
            continue;
        if (const auto entry = ParseEntry(ini.ReadString(Section, key, QString())))
            Entries.insert(key[0].toUpper(), *entry);
    }
}

void DriveMap::Save(IniFile& ini) const
{
    QList<std::pair<QString, QString>> keys;
    for (auto it = Entries.begin(); it != Entries.end(); ++it)
        keys.append({QString(it.key()), EntryText(it.value())});
    ini.ReplaceSection(Section, keys);
}

std::optional<DriveMapEntry> DriveMap::Find(QChar letter) const
{
    const auto it = Entries.find(letter.toUpper());
    if (it == Entries.end())
        return std::nullopt;
    return it.value();
}

void DriveMap::AssignMissing(const QStringList& opticalDevices, const QList<MountedFileSystem>& mounts)
{
    // Paths are compared as plain text. Each new assignment is added, so a mount point listed
    // twice gets one letter.
    QSet<QString> mapped;
    for (const DriveMapEntry& e : Entries)
        mapped.insert(e.Path);
    auto assign = [&](QChar preferred, const DriveMapEntry& entry) {
        if (mapped.contains(entry.Path))
            return;
        // A null letter means no preference. The search starts at C, so A and B come only from
        // entries already in the map; with C and D taken, the next place gets E.
        QChar letter = preferred;
        if (letter.isNull() || Entries.contains(letter)) {
            letter = QChar();
            for (char16_t c = u'C'; c <= u'Z' && letter.isNull(); ++c)
                if (!Entries.contains(QChar(c)))
                    letter = QChar(c);
        }
        if (letter.isNull())
            return;  // all letters taken
        Entries.insert(letter, entry);
        mapped.insert(entry.Path);
    };
    // Comes first so that no other new place can take C from the root.
    assign(u'C', {Platform::DriveType::Fixed, QStringLiteral("/")});
    for (const QString& device : opticalDevices)
        assign(QChar(), {Platform::DriveType::CdRom, device});
    // Sorting a copy makes the letters independent of the order of mounting.
    QList<MountedFileSystem> sorted = mounts;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.MountPoint < b.MountPoint; });
    for (const MountedFileSystem& m : sorted) {
        // The root was handled above, and a disc mounted from a listed optical device is reached
        // through that device's letter.
        if (m.MountPoint == "/" || !IsRealFileSystem(m) || opticalDevices.contains(m.Source))
            continue;
        const auto type = IsNetworkFileSystem(m.FileSystem) ? Platform::DriveType::Remote
                          : m.Removable                     ? Platform::DriveType::Removable
                                                            : Platform::DriveType::Fixed;
        assign(QChar(), {type, m.MountPoint});
    }
}

QList<MountedFileSystem> ParseMountInfo(const QString& text)
{
    // "36 35 98:0 /mnt1 /mnt/parent rw,noatime master:1 - ext3 /dev/root rw,errors=continue"
    QList<MountedFileSystem> mounts;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
        // The number of optional fields before the dash varies, so type and source are counted
        // from it. In the sample the dash is field 7, the type field 8 and the source field 9.
        const int dash = f.indexOf(QStringLiteral("-"));
        if (f.size() < 5 || dash < 5 || dash + 2 >= f.size())
            continue;
        // Unescaping waits until after the split, or a blank in a path would break the fields
        // apart. The text does not tell removable media, so that flag stays false.
        mounts << MountedFileSystem{Unescape(f[4]), Unescape(f[dash + 2]), f[dash + 1], false};
    }
    return mounts;
}
