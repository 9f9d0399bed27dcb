#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// A Linux file name is bytes, most often UTF-8 but not always, and Qt's own
// conversions put U+FFFD for every byte that is not: two names would fall
// together and neither could be opened again. Names cross between bytes and
// text here, with nothing lost, in two forms.
//
// The native text of a name or path is what the program carries while it
// works: valid UTF-8 is its plain text, and each byte that is not part of a
// valid UTF-8 sequence is the lone surrogate U+DC00 + byte, which no valid
// UTF-8 gives, so the bytes come back exactly. Every open, stat, list or
// start goes through NativeBytes, never through QFile::encodeName.
//
// The readable form is what the catalogue stores and a person reads: a valid
// UTF-8 name as it is; in any other name each such byte written "%XX" (two
// upper-case hex digits) and "%" itself "%25", so "bad\xff.mp3" is
// "bad%FF.mp3" and "50%\xff" is "50%25%FF".

QString NativeText(QByteArrayView bytes);
QByteArray NativeBytes(QStringView text);

// True when a native text stands for bytes that are not UTF-8, which Qt's
// own file and process calls cannot pass on.
bool HoldsOtherBytes(QStringView text);

QString ReadableName(QByteArrayView bytes);
// The readable form of a native text.
inline QString ReadableText(QStringView text) { return ReadableName(NativeBytes(text)); }

// The native text of a readable name: the bytes the "%XX" form stands for,
// when it is the readable form of a name that is not UTF-8; otherwise the
// text itself (a valid UTF-8 name that merely looks like one, "caf%E9",
// can only be told apart by the folder's entries).
QString NativeTextOfReadable(const QString& readable);

// stat(2) by native text, following links.
bool NativeIsFile(const QString& nativePath);
bool NativeIsFolder(const QString& nativePath);
bool NativeExists(const QString& nativePath);

// A file:// URI for a native path, every byte outside the unreserved ones,
// "/" and the path's sub-delimiters percent-encoded.
QString NativeFileUri(const QString& nativePath);
