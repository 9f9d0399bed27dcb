/*
 * Pins the catalogue's text rules by example: how CleanText strips or replaces characters in its
 * two modes, how AutoFormatText sets capitals, and when CaselessEqual and CaselessKey take two
 * texts for the same. Expected texts are written out in full, so a changed rule shows as a failed
 * example.
 */
#include "catalog/TextRules.h"

#include <gtest/gtest.h>

namespace {

// With FileMode an apostrophe becomes a star and a full stop stays; without it the apostrophe goes
// and the text ends before the full stop.
struct CleanCase {
    const char16_t* In;
    bool FileMode;
    const char16_t* Out;
};

TEST(CleanText, Examples)
{
    // Outer blanks go before the quote marks are handled, so a blank that only then comes to the
    // edge stays: ' Hello keeps its leading blank, and the closing quote of Say "Hi" leaves one at
    // the end.
    const CleanCase cases[] = {
        {u"It's", false, u"Its"},
        {u"It's", true, u"It*s"},
        {u"Vol. 2", false, u"Vol"},
        {u"Vol. 2", true, u"Vol. 2"},
        {u"Say \"Hi\"", false, u"Say  Hi "},
        {u"' Hello", false, u" Hello"},
        {u"  \t padded \r\n", false, u"padded"},
        {u"''", false, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanText(QString::fromUtf16(c.In), c.FileMode), QString::fromUtf16(c.Out))
            << QString::fromUtf16(c.In).toStdString();
}

TEST(CleanText, ZeroPaddedTagFieldCutsAtFirstZero)
{
    // Nine letters and 21 zeros make a field of 30 characters. QString keeps the zeros as
    // characters, so CleanText itself has to stop at the first.
    QString field = QStringLiteral("Yesterday");
    field += QString(21, QChar(0));
    EXPECT_EQ(CleanText(field, false), "Yesterday");
    EXPECT_EQ(CleanText(QString(30, QChar(0)), false), "");
    EXPECT_EQ(CleanText(QStringLiteral("Yes") + QChar(0) + QStringLiteral("terday"), false), "Yes");
}

TEST(AutoFormatText, Examples)
{
    // A letter becomes a capital at the start and after a blank, bracket, underscore or backslash,
    // but not after a slash, hyphen, full stop or digit: AC/DC gives Ac/dc.
    const std::pair<const char*, const char*> cases[] = {
        {"HELLO world (live) c:\\my_music", "Hello World (Live) C:\\My_Music"},
        {"AC/DC", "Ac/dc"},
        {"a-b.c 9d", "A-b.c 9d"},
        {"   ", ""},
        {"  queen  ", "Queen"},
        {":\\music\\ROCK\\", ":\\Music\\Rock\\"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(AutoFormatText(true, QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
    EXPECT_EQ(AutoFormatText(false, "queen"), "queen");
    // Only A-Z change case: other letters keep theirs.
    EXPECT_EQ(AutoFormatText(true, QString::fromUtf8("ÉCOLE élan")), QString::fromUtf8("École élan"));
}

// Only A to Z fold, and the comparison agrees with the keys.
TEST(CaselessEqual, FoldsAsciiLettersOnly)
{
    // The codes of [ and { differ by 0x20, just as those of A and a do, so folding by that bit
    // without checking for a letter would make them equal.
    const struct {
        const char16_t* A;
        const char16_t* B;
        bool Equal;
    } cases[] = {
        {u"The Band", u"tHE bAND", true},
        {u"\u00c9t\u00e9", u"\u00e9t\u00e9", false},
        {u"AB", u"ABC", false},
        {u"[", u"{", false},
        {u"", u"", true},
    };
    for (const auto& c : cases) {
        const QString a = QString::fromUtf16(c.A);
        const QString b = QString::fromUtf16(c.B);
        EXPECT_EQ(CaselessEqual(a, b), c.Equal) << a.toStdString() << " / " << b.toStdString();
        EXPECT_EQ(CaselessKey(a) == CaselessKey(b), c.Equal) << a.toStdString();
    }
}

}  // namespace
