#pragma once

#include "platform/Platform.h"

#include <QByteArray>
#include <vector>

// Lists a native folder without following links to folders: a link to a
// regular file is that file, any other link, device, pipe or socket is Other.
// Entries that vanish while listed are left out.
bool ListNativeFolder(const QByteArray& nativeFolder, std::vector<FolderEntry>& entries,
                      const TailRequest* tails = nullptr);
