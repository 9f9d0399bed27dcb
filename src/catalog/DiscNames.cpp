/*
 * Tells local-drive disc names from CD names by their second and third characters and derives
 * drive letters and root names.
 */
#include "catalog/DiscNames.h"

#include "catalog/TextRules.h"

bool IsLocalDiscName(const QString& discName)
{
    return discName.size() >= 3 && discName[1] == u':' && discName[2] == u'\\';
}

QString DriveRootName(QChar letter) { return QString(letter.toUpper()) + QStringLiteral(":\\"); }

QChar DriveLetterOf(const QString& discName, QChar cdDrive)
{
    // With CD drive e, "m:\Music" gives M and "Pop" gives E.
    return IsLocalDiscName(discName) ? discName[0].toUpper() : cdDrive.toUpper();
}

bool IsReservedDiscName(const QString& typed)
{
    return IsLocalDiscName(typed) || IsLocalDiscName(CleanText(typed, false));
}

QString ReservedDiscNameWarning(const QString& typed)
{
    return QStringLiteral("The disc name %1 is reserved for local drives").arg(typed);
}
