/*
 * Decides whether a disc's files can be read, asking for the CD until they can or the user gives
 * up. The stored identity is looked up once; the drive is read afresh on every round, since the
 * disc may have been changed meanwhile.
 */
#include "output/DiscPresence.h"

#include "catalog/DiscOperations.h"
#include "catalog/TextRules.h"
#include "output/AlbumPrompts.h"
#include "output/OutputEnvironment.h"
#include "output/TrackFiles.h"
#include "platform/NativeNames.h"
#include "platform/Platform.h"
#include "platform/Ui.h"
#include "scan/DiscIdentity.h"

#include <QFile>
#include <vector>

namespace {

bool FilesReachable(Platform& platform, QChar letter)
{
    const QString root = platform.NativeRoot(letter);
    std::vector<FolderEntry> entries;
    // An empty root counts as unreachable without trying to list it.
    return !root.isEmpty() && platform.ListFolder(NativeBytes(root), entries);
}

}  // namespace

bool EnsureDiscPresent(OutputEnvironment& env, const QString& discName)
{
    if (IsLocalDiscName(discName))
        return true;
    const QString stored = IdentityOfDiscNamed(env.Conn, discName);
    for (;;) {
        // Trimmed as the scan trims it before storing it.
        const QString identity = TrimText(ReadDiscIdentity(env.Ui, env.Platform, env.CdDrive));
        // The right disc alone is not enough: its files must be listable too.
        if (identity == stored && FilesReachable(env.Platform, env.CdDrive))
            return true;
        if (!AskForDisc(env, discName))
            return false;
    }
}
