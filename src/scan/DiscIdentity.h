#pragma once

#include <QChar>
#include <QDateTime>
#include <QString>

class Platform;
class Ui;

// The identity of the disc in a drive: the media identity of its CD device,
// else its volume label, else a sum over its root listing. Shows the busy
// cursor while it runs. Throws JukoraError with the device's text when the
// CD device cannot be opened at all.
QString ReadDiscIdentity(Ui& ui, Platform& platform, QChar letter);

// The label of a CD drive's disc; empty for other drives and for "Audio CD".
QString VolumeLabelIdentity(Platform& platform, QChar letter);

// The decimal sum over the root's visible entries of their packed local
// write time, the low 32 bits of their size (0 for a folder) and their name's
// length in characters, each taken as a signed 32-bit number; "0" when the
// root cannot be listed.
QString RootListingIdentity(Platform& platform, QChar letter);

// A local time in the MS-DOS date-time format, date in the high 16 bits; 0
// for times that format cannot hold (before 1980, after 2107).
quint32 PackDosDateTime(const QDateTime& localTime);
