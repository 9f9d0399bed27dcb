/*
 * Mounts a size-limited tmpfs over a temporary folder, so that code under test meets a real
 * out-of-space error. Check Mounted() before Fill(), which keeps writing until the file system
 * refuses.
 */
#include "FullDisk.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

FullDisk::FullDisk(int kilobytes)
{
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0777";
    if (::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData()) == 0)
        mounted_ = true;
    else
        why_ = QStringLiteral("cannot mount a small tmpfs for a full disc (%1)")
                   .arg(QString::fromLocal8Bit(std::strerror(errno)));
}

FullDisk::~FullDisk()
{
    // The lazy unmount works even while files are open, and it comes before dir_ removes its
    // folder.
    if (mounted_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

void FullDisk::Fill()
{
    const int fd = ::open(QFile::encodeName(FilePath("filler")).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return;
    static const char block[4096] = {};
    while (::write(fd, block, sizeof block) > 0) {
    }
    // A last partial page.
    while (::write(fd, block, 1) > 0) {
    }
    ::close(fd);
}
