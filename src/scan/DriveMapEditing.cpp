/*
 * Checks and applies edits to a drive map held in memory, and turns drive kinds into display text.
 * Each edit runs its checks before it touches the map, so a refusal leaves the entries as they
 * were. Entries are keyed by upper-case letter, which is why letters are raised before a lookup,
 * insert or removal. Only removal consults the catalogue.
 */
#include "scan/DriveMapEditing.h"

#include "catalog/DiscNames.h"
#include "catalog/DiscOperations.h"
#include "platform/NativeNames.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

bool IsOfferedLetter(QChar letter) { return letter.toUpper() >= u'B' && letter.toUpper() <= u'Z'; }

// The folder as it will be stored, or a refusal.
QString CheckFolder(const QString& folder, QString& cleaned)
{
    const QFileInfo info(folder);
    if (folder.trimmed().isEmpty() || !NativeIsFolder(folder))
        return QStringLiteral("The folder %1 does not exist").arg(ReadableText(folder));
    // A relative folder is resolved against the current directory, then "." and ".." parts are
    // folded: "/music/../cds/" is stored as "/cds". `cleaned` is set only on success.
    cleaned = QDir::cleanPath(info.absoluteFilePath());
    return {};
}

// Whether a stored disc reads its files through this letter.
bool LetterInUse(Connection& conn, QChar letter, QChar cdDrive)
{
    const QStringList names = AllDiscNames(conn);
    // `cdDrive` goes along so that a disc not named after a drive can still count against the CD
    // drive's letter.
    return std::any_of(names.begin(), names.end(),
                       [&](const QString& name) { return DriveLetterOf(name, cdDrive) == letter.toUpper(); });
}

}  // namespace

QChar NextFreeDriveLetter(const DriveMap& map)
{
    // With C and D taken this gives E; a free B is passed over, though AddFolderDrive accepts it.
    for (char16_t c = u'C'; c <= u'Z'; ++c)
        if (!map.Entries.contains(QChar(c)))
            return QChar(c);
    return {};
}

QString AddFolderDrive(DriveMap& map, QChar letter, const QString& folder)
{
    if (!IsOfferedLetter(letter))
        return QStringLiteral("%1 is not a drive letter from B to Z").arg(letter);
    if (map.Entries.contains(letter.toUpper()))
        return QStringLiteral("Drive %1 is already in the list").arg(DriveRootName(letter));
    QString cleaned;
    if (QString refusal = CheckFolder(folder, cleaned); !refusal.isEmpty())
        return refusal;
    map.Entries.insert(letter.toUpper(), {Platform::DriveType::Fixed, cleaned});
    return {};
}

QString ChangeDrivePlace(DriveMap& map, QChar letter, const QString& folder)
{
    const auto it = map.Entries.find(letter.toUpper());
    if (it == map.Entries.end())
        return QStringLiteral("Drive %1 is not in the list").arg(DriveRootName(letter));
    QString cleaned;
    if (QString refusal = CheckFolder(folder, cleaned); !refusal.isEmpty())
        return refusal;
    // Only the path is assigned, so the entry's kind survives; `it` is still valid because
    // CheckFolder never touches the map.
    it->Path = cleaned;
    return {};
}

QString RemoveDrive(DriveMap& map, QChar letter, QChar cdDrive, Connection& conn)
{
    if (!map.Entries.contains(letter.toUpper()))
        return QStringLiteral("Drive %1 is not in the list").arg(DriveRootName(letter));
    if (LetterInUse(conn, letter, cdDrive))
        return QStringLiteral("Drive %1 cannot be removed: discs in the catalogue are read from it. "
                              "Change its place instead.")
            .arg(DriveRootName(letter));
    map.Entries.remove(letter.toUpper());
    return {};
}

QString DriveKindText(Platform::DriveType type)
{
    switch (type) {
    case Platform::DriveType::CdRom:
        return QStringLiteral("CD");
    case Platform::DriveType::Fixed:
        return QStringLiteral("Fixed");
    case Platform::DriveType::Removable:
        return QStringLiteral("Removable");
    case Platform::DriveType::Remote:
        return QStringLiteral("Network");
    // Without a default case, compilers can warn when a new drive kind is not handled here.
    case Platform::DriveType::NoRoot:
        break;
    }
    return {};
}
