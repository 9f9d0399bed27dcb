#include "catalog/DiscNames.h"

bool IsLocalDiscName(const QString& discName)
{
    return discName.size() >= 3 && discName[1] == u':' && discName[2] == u'\\';
}

QString DriveRootName(QChar letter) { return QString(letter.toUpper()) + QStringLiteral(":\\"); }

QChar DriveLetterOf(const QString& discName, QChar cdDrive)
{
    return IsLocalDiscName(discName) ? discName[0].toUpper() : cdDrive.toUpper();
}
