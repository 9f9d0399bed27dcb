#pragma once

#include <QString>

class WorkProgress;

// Copies one file's bytes (no time stamps, no attributes) into a new file
// beside the target, then renames it into place, so a target is never left
// half written: on failure only that new file goes. An existing target is
// replaced, unless its permission bits allow no writing.
//
// Throws JukoraError "Cannot open file %s" with sourceShown when the source
// cannot be opened or read, "Cannot create file %s" with targetShown when the
// target cannot be written (a full disk included).
//
// With a progress, the bytes copied are reported as its part, and a cancel
// ends the copy between two steps: the new file goes, the target stays as it
// was, and WorkCancelled is thrown.
void CopyTrackFile(const QString& sourcePath, const QString& targetPath, const QString& sourceShown,
                   const QString& targetShown, WorkProgress* progress = nullptr);
inline void CopyTrackFile(const QString& sourcePath, const QString& targetPath)
{
    CopyTrackFile(sourcePath, targetPath, sourcePath, targetPath);
}
