#include "scan/DiscIdentity.h"

#include "platform/NativeNames.h"
#include "platform/Platform.h"
#include "platform/Ui.h"

#include <QFile>
#include <vector>

quint32 PackDosDateTime(const QDateTime& localTime)
{
    const QDate d = localTime.date();
    const QTime t = localTime.time();
    if (!d.isValid() || d.year() < 1980 || d.year() > 2107)
        return 0;
    const quint32 date = quint32(d.year() - 1980) << 9 | quint32(d.month()) << 5 | quint32(d.day());
    const quint32 time = quint32(t.hour()) << 11 | quint32(t.minute()) << 5 | quint32(t.second() / 2);
    return date << 16 | time;
}

QString VolumeLabelIdentity(Platform& platform, QChar letter)
{
    if (platform.DriveKind(letter) != Platform::DriveType::CdRom)
        return {};
    QString label = platform.VolumeLabel(letter);
    if (label == QLatin1String("Audio CD"))
        return {};
    const int zero = label.indexOf(QChar(0));
    if (zero >= 0)
        label.truncate(zero);
    return label.left(63);
}

QString RootListingIdentity(Platform& platform, QChar letter)
{
    const QString root = platform.NativeRoot(letter);
    std::vector<FolderEntry> entries;
    if (root.isEmpty() || !platform.ListFolder(NativeBytes(root), entries))
        return QStringLiteral("0");
    qint64 sum = 0;
    for (const FolderEntry& e : entries) {
        // On Linux a name that begins with "." marks a hidden entry.
        if (e.NativeName.startsWith('.'))
            continue;
        const QDateTime local = QDateTime::fromSecsSinceEpoch(e.ModifiedUtc).toLocalTime();
        sum += qint32(PackDosDateTime(local));
        // The directory search reports no size for a folder; Linux's listing
        // size would make a disc catalogued elsewhere unrecognisable.
        const qint64 size = e.Type == FolderEntry::Kind::File ? e.Size : 0;
        sum += qint32(quint32(quint64(size) & 0xFFFFFFFFu));
        // One byte per character, as the single-byte code page of the
        // catalogues made on Windows counted it (UTF-8 would count «é» twice).
        sum += qint32(QFile::decodeName(e.NativeName).toUcs4().size());
    }
    return QString::number(sum);
}

QString ReadDiscIdentity(Ui& ui, Platform& platform, QChar letter)
{
    BusyCursor busy(ui);
    const QString media = platform.MediaIdentity(letter);
    if (!media.isEmpty())
        return media.left(255);
    QString label = VolumeLabelIdentity(platform, letter);
    if (!label.isEmpty())
        return label;
    return RootListingIdentity(platform, letter);
}
