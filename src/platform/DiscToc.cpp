#include "platform/DiscToc.h"

#include "platform/Errors.h"
#include "platform/PartLibrary.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/cdrom.h>
#endif

namespace {

QString SystemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Counts the tracks without the data bit; -1 when the drive will not say.
int CountAudioTracks(int fd, int first, int last)
{
#ifdef __linux__
    int audio = 0;
    for (int t = first; t <= last; ++t) {
        cdrom_tocentry entry{};
        entry.cdte_track = static_cast<unsigned char>(t);
        entry.cdte_format = CDROM_LBA;
        if (ioctl(fd, CDROMREADTOCENTRY, &entry) != 0)
            return -1;
        if (!(entry.cdte_ctrl & CDROM_DATA_TRACK))
            ++audio;
    }
    return audio;
#else
    return -1;
#endif
}

// libdiscid lives in a part of its own, loaded by the first CD read.
template <typename Entry>
Entry DiscIdEntry(const char* name)
{
    QString error;
    auto entry = reinterpret_cast<Entry>(PartEntry("libjukora-discid.so", name, &error));
    if (!entry)
        throw JukoraError(error);
    return entry;
}

}  // namespace

std::optional<DiscToc> ReadDeviceToc(const QString& device)
{
    const QByteArray path = QFile::encodeName(device);
    // Non-blocking, so an empty drive opens too; only a missing or forbidden
    // device is an error.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw JukoraError(QStringLiteral("Cannot open the CD device %1: %2").arg(device, SystemText(errno)));
    using ReadToc = bool (*)(const char* device, int* first, int* last, std::vector<int>* offsets);
    static const auto readToc = DiscIdEntry<ReadToc>("JukoraReadDiscToc");
    std::optional<DiscToc> toc;
    DiscToc t;
    if (readToc(path.constData(), &t.First, &t.Last, &t.Offsets)) {
        const int audio = CountAudioTracks(fd, t.First, t.Last);
        t.AudioTracks = audio < 0 ? t.Last - t.First + 1 : audio;
        if (t.Last >= t.First)
            toc = t;
    }
    ::close(fd);
    return toc;
}

QString MusicBrainzDiscId(const DiscToc& toc)
{
    const int count = toc.Last - toc.First + 1;
    if (count <= 0 || int(toc.Offsets.size()) != count + 1 || toc.Last > 99)
        return {};
    // libdiscid indexes the offsets by track number, the lead-out at 0.
    int offsets[100] = {};
    offsets[0] = toc.Offsets[0];
    for (int n = toc.First; n <= toc.Last; ++n)
        offsets[n] = toc.Offsets[n - toc.First + 1];
    using MakeId = bool (*)(int first, int last, int* offsets, QString* id);
    static const auto makeId = DiscIdEntry<MakeId>("JukoraMusicBrainzDiscId");
    QString id;
    if (!makeId(toc.First, toc.Last, offsets, &id))
        return {};
    return id;
}
