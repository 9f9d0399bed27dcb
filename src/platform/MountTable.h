#pragma once

#include "platform/DriveMap.h"

#include <QList>
#include <QStringList>

// The optical devices of this machine (/dev/sr0, ...), in name order.
QStringList FindOpticalDevices();
// The file systems mounted now, with removable devices marked.
QList<MountedFileSystem> ReadMountedFileSystems();
