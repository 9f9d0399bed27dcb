#pragma once

// Turning fuzz bytes into the texts the program reads from outside, and the
// one way a target reports that something that must hold did not.

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

// Mostly UTF-8 (what files and the file system give), sometimes raw UTF-16,
// so that lone surrogates and every control character come up too.
inline QString TakeText(FuzzedDataProvider& in, size_t maxLength = 64)
{
    const bool utf16 = in.ConsumeBool();
    const std::string bytes = in.ConsumeRandomLengthString(maxLength);
    if (utf16)
        return QString(reinterpret_cast<const QChar*>(bytes.data()), qsizetype(bytes.size() / 2));
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// Valid text only: what the program itself holds in a QString it writes.
inline QString TakeUtf8Text(FuzzedDataProvider& in, size_t maxLength = 64)
{
    const std::string bytes = in.ConsumeRandomLengthString(maxLength);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

inline QString Shown(const QString& text)
{
    QString out;
    for (QChar c : text)
        out += c.unicode() < 32 || c.unicode() > 126 ? QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'))
                                                     : QString(c);
    return out;
}

// A broken rule is a finding: print it and stop, so libFuzzer keeps the input.
#define FUZZ_ASSERT(condition, detail)                                                                                 \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "broken: %s\n  %s\n", #condition, qPrintable(QString(detail)));                       \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)
