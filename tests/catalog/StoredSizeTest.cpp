/*
 * Pins how a size in kilobytes is written as text and how such a text is read back as a number.
 * FormatSizeText has to agree with a printf format of minimum width six, and StoredSizeKb is given
 * texts of many shapes, as bytes and as QString. The last loop joins the two: what is written must
 * be read as the same number.
 */
#include "catalog/StoredSize.h"

#include <QString>
#include <gtest/gtest.h>
#include <limits>
#include <utility>

namespace {

TEST(FormatSizeText, Examples)
{
    const std::pair<qint64, const char*> cases[] = {
        {1023, "     0 Kb"},    {1024, "     1 Kb"},        {1048576, "  1024 Kb"},       {4193000, "  4094 Kb"},
        {4500000, "  4394 Kb"}, {2000000000, "1953125 Kb"}, {3000000000LL, "2929687 Kb"},
    };
    // The division drops the remainder: 1023 bytes give 0 Kb, and 4500000 give 4394, not 4395.
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(FormatSizeText(bytes / 1024), text) << bytes;
}

TEST(FormatSizeText, WritesWhatPrintfWrites)
{
    // The values lie on both sides of the width: 99999 gets one blank in front, 999999 and -99999
    // fill it exactly, and longer numbers are not cut.
    for (const qint64 kb :
         {qint64(0), qint64(9), qint64(99999), qint64(100000), qint64(999999), qint64(-1), qint64(-99999),
          qint64(-100000), std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()})
        EXPECT_EQ(FormatSizeText(kb), QString::asprintf("%6lld Kb", static_cast<long long>(kb))) << kb;
}

// What every reader takes from a stored size: the digits after any leading
// blanks, whatever follows them, and nothing without them.
TEST(StoredSizeKb, LeadingDigitsOnly)
{
    // A number too large for qint64 gives no value instead of the nearest one, and a sign or a tab
    // before the digits counts as no leading digits.
    const std::pair<const char*, std::optional<qint64>> cases[] = {
        {"  1023 Kb", 1023},
        {"1536 Kb", 1536},
        {" 12  Kb ", 12},
        {"     0 Kb", 0},
        {"9223372036854775807 Kb", std::numeric_limits<qint64>::max()},
        {"9223372036854775808 Kb", std::nullopt},
        {"N/A", std::nullopt},
        {"  N/A  ", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"1536", 1536},
        {"1536Kb", 1536},
        {"0012 Kb", 12},
        {"  000 Kb", 0},
        {"12 KB", 12},
        {"12 Kb x", 12},
        {"12.5 Kb", 12},
        {"big Kb", std::nullopt},
        {" Kb", std::nullopt},
        {"-5 Kb", std::nullopt},
        {"+5 Kb", std::nullopt},
        {"\t5 Kb", std::nullopt},
    };
    for (const auto& [text, kilobytes] : cases) {
        EXPECT_EQ(StoredSizeKb(text), kilobytes) << text;
        EXPECT_EQ(StoredSizeKb(QString::fromLatin1(text)), kilobytes) << text;
    }
    for (const qint64 kb : {qint64(0), qint64(4094), qint64(1953125)})
        EXPECT_EQ(StoredSizeKb(FormatSizeText(kb).toLatin1()), kb);
}

}  // namespace
