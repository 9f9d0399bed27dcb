/*
 * Turns one collected file's path and tags into its stored track, artist, album and genres.
 * NameTrack picks a source by the kind of file: rich tag, ID3v1 tag, the parts of the file name,
 * or a prefix with a number. The folder name may then replace the album, and the three texts go
 * through the same final cleaning and formatting. The options, loaded from and saved to one
 * settings section, steer each of these steps; nothing is kept between calls.
 */
#include "scan/Naming.h"

#include "catalog/PathForms.h"
#include "platform/IniFile.h"
#include "scan/AudioKind.h"
#include "scan/GenreMatch.h"
#include "scan/Id3v1Tag.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

const QString Section = QStringLiteral("AutoName");

enum Field { Track, Artist, Album };

// Which field each of the three parts of a name fills, by field order.
constexpr std::array<std::array<Field, 3>, 6> FieldOrders = {{
    {Track, Artist, Album},
    {Album, Track, Artist},
    {Artist, Album, Track},
    {Track, Album, Artist},
    {Album, Artist, Track},
    {Artist, Track, Album},
}};

// The field that a missing-field rule leaves empty.
constexpr std::array<Field, 3> IgnoredFields = {Album, Artist, Track};

// Gives the stored text, or the text of the first-run value when the key is missing.
QString ReadFlag(const IniFile& ini, const QString& key, bool firstRun)
{
    return ini.ReadString(Section, key, firstRun ? QStringLiteral("1") : QStringLiteral("0"));
}

QString& FieldOf(SplitNames& names, Field f)
{
    return f == Track ? names.Track : f == Artist ? names.Artist : names.Album;
}

// Takes the next part off the front of `rest`.
QString TakePart(QString& rest, const QString& separator)
{
    // An empty separator would match at position 0 and yield nothing but empty parts, so it counts
    // as not found and the whole text becomes one part.
    const int at = separator.isEmpty() ? -1 : rest.indexOf(separator);
    if (at < 0) {
        QString part = rest;
        rest.clear();
        return part;
    }
    QString part = TrimText(rest.left(at));
    rest = TrimText(rest.mid(at + separator.size()));
    return part;
}

// The name of the folder that directly holds the file: "M:\Rock\Live\x.mp3" gives "Live", and a
// file in the root, "M:\x.mp3", gives "M:".
QString FolderAlbum(const QString& path)
{
    const int end = path.lastIndexOf(u'\\');
    if (end < 0)
        return {};
    // With the only backslash at 0, the search would start from -1, which Qt takes as the last
    // character, and find that same backslash again.
    const int start = end == 0 ? -1 : path.lastIndexOf(u'\\', end - 1);
    return path.mid(start + 1, end - start - 1);
}

QString Final(const QString& text, const NamingOptions& options)
{
    return AutoFormatText(options.TextFormat, CleanText(text, false));
}

}  // namespace

NamingOptions NamingOptions::Load(const IniFile& ini)
{
    // The member initialisers serve as the first-run values, so each read below passes the current
    // member as its default.
    NamingOptions o;
    o.CDAPrefix = ini.ReadString(Section, QStringLiteral("CDAPrefix"), o.CDAPrefix);
    o.FieldSep = ini.ReadString(Section, QStringLiteral("FieldSep"), o.FieldSep);
    // A stored 9 becomes 5, which keeps the index inside FieldOrders; -1 stays, and SplitFileName
    // then gives empty names.
    o.FieldOrder = std::clamp(ini.ReadInteger(Section, QStringLiteral("FieldOrder"), o.FieldOrder), -1, MaxFieldOrder);
    o.FieldIgnore =
        std::clamp(ini.ReadInteger(Section, QStringLiteral("FieldIgnore"), o.FieldIgnore), -1, MaxFieldIgnore);
    // A box is checked exactly when its stored text is "1".
    o.UseTagInfo = ReadFlag(ini, QStringLiteral("UseTagInfo"), o.UseTagInfo) == QLatin1String("1");
    o.TrackNos = ReadFlag(ini, QStringLiteral("TrackNos"), o.TrackNos) == QLatin1String("1");
    o.DirAlbum = ReadFlag(ini, QStringLiteral("DirAlbum"), o.DirAlbum) == QLatin1String("1");
    o.TextFormat = ReadFlag(ini, QStringLiteral("TextFormat"), o.TextFormat) == QLatin1String("1");
    o.ReadRichTags = ReadFlag(ini, QStringLiteral("ReadRichTags"), o.ReadRichTags) == QLatin1String("1");
    o.CollectAllAudio = ReadFlag(ini, QStringLiteral("CollectAllAudio"), o.CollectAllAudio) == QLatin1String("1");
    return o;
}

void NamingOptions::Save(IniFile& ini) const
{
    ini.WriteString(Section, QStringLiteral("CDAPrefix"), CDAPrefix);
    ini.WriteString(Section, QStringLiteral("FieldSep"), FieldSep);
    ini.WriteInteger(Section, QStringLiteral("FieldOrder"), FieldOrder);
    ini.WriteInteger(Section, QStringLiteral("FieldIgnore"), FieldIgnore);
    ini.WriteBool(Section, QStringLiteral("UseTagInfo"), UseTagInfo);
    ini.WriteBool(Section, QStringLiteral("TrackNos"), TrackNos);
    ini.WriteBool(Section, QStringLiteral("DirAlbum"), DirAlbum);
    ini.WriteBool(Section, QStringLiteral("TextFormat"), TextFormat);
    ini.WriteBool(Section, QStringLiteral("ReadRichTags"), ReadRichTags);
    ini.WriteBool(Section, QStringLiteral("CollectAllAudio"), CollectAllAudio);
}

// Track 7 of 120 becomes "007"; a number already wider than n is not cut.
QString PadTrackNumber(int i, int n) { return QString::number(i).rightJustified(QString::number(n).size(), u'0'); }

bool IsTrackNumber(const QString& part)
{
    auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    auto isHexDigit = [&](QChar c) { return isDigit(c) || (c.toLower() >= u'a' && c.toLower() <= u'f'); };
    if (part.isEmpty() || !isDigit(part[0]) || part.contains(u'-'))
        return false;
    // "0x" alone is too short to be hex, so it is read as decimal and fails at the "x".
    const bool hex = part.size() > 2 && part[0] == u'0' && (part[1] == u'x' || part[1] == u'X');
    const QString digits = hex ? part.mid(2) : part;
    for (QChar c : digits)
        if (!(hex ? isHexDigit(c) : isDigit(c)))
            return false;
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok, hex ? 16 : 10);
    // The conversion reports digits beyond 64 bits through ok; the second test then limits the
    // value to 2147483647.
    return ok && value <= qulonglong(std::numeric_limits<qint32>::max());
}

SplitNames SplitFileName(const QString& fileName, const NamingOptions& options)
{
    QString rest = fileName;
    if (rest.toUpper().contains(QLatin1String(".MP3")))
        rest.chop(4);
    // Only the first three parts are used; a fourth is kept so that a number
    // in third place can still join the part after it.
    QStringList parts;
    // A number is joined to the part that follows it, always with " - " whatever the separator is.
    // With the default options "Band - 03 - Song.mp3" gives "Band", "03", then "Song", which joins
    // "03"; the parts end as "Band" and "03 - Song", so the artist is "Band" and the track "03 -
    // Song".
    while (!rest.isEmpty() && parts.size() < 4) {
        parts << TakePart(rest, options.FieldSep);
        const int last = int(parts.size()) - 1;
        if (options.TrackNos && last >= 1 && IsTrackNumber(parts[last - 1])) {
            parts[last - 1] += QStringLiteral(" - ") + parts[last];
            parts.removeLast();
        }
    }
    // Padding to three lets the code below index parts without checking.
    while (parts.size() < 3)
        parts << QString();

    SplitNames names;
    if (options.FieldOrder < 0 || options.FieldOrder > NamingOptions::MaxFieldOrder)
        return names;
    const auto& order = FieldOrders[options.FieldOrder];
    const bool missing = parts[0].isEmpty() || parts[1].isEmpty() || parts[2].isEmpty();
    // With a field to ignore, the others take the parts in order and close the gap: order 0
    // without the artist reads "Song - Record" as track and album. FieldIgnore -1 or 3 leaves each
    // part in its usual place and the missing field empty.
    if (missing && options.FieldIgnore >= 0 && options.FieldIgnore <= 2) {
        const Field ignored = IgnoredFields[options.FieldIgnore];
        // Each order holds the ignored field exactly once, so at most two parts are used.
        int next = 0;
        for (Field f : order)
            if (f != ignored)
                FieldOf(names, f) = parts[next++];
        return names;
    }
    for (int p = 0; p < 3; ++p)
        FieldOf(names, order[p]) = parts[p];
    return names;
}

bool NameNeedsFileCount(const QString& path) { return AudioKindOf(FileNameOf(path)) == AudioKind::CdAudio; }

namespace {

void TakeSplit(TrackNames& t, const SplitNames& s)
{
    t.Track = s.Track;
    t.Artist = s.Artist;
    t.Album = s.Album;
}

// The first three distinct genres of the tag that the catalogue knows.
void TakeGenres(TrackNames& t, const RichTag& tag, const GenreMatch* genres)
{
    // The cells are filled from the left without gaps, so the duplicate check needs to look only
    // at the first `filled` of them.
    int* cells[] = {&t.Genre1, &t.Genre2, &t.Genre3};
    int filled = 0;
    for (const QString& value : tag.Genres) {
        const int id = genres ? genres->IdOf(value, tag.NumericGenres) : -1;
        if (id < 0 || std::any_of(cells, cells + filled, [id](const int* s) { return *s == id; }))
            continue;
        *cells[filled++] = id;
        if (filled == 3)
            break;
    }
}

void TakeRichTag(TrackNames& t, const RichTag& tag, const GenreMatch* genres, const std::optional<Id3v1Tag>& v1)
{
    t.Track = CleanText(tag.Title, false);
    t.Artist = CleanText(tag.Artist, false);
    t.Album = CleanText(tag.Album, false);
    TakeGenres(t, tag, genres);
    // The ID3v1 genre byte steps in only when no rich genre matched, and is taken as it stands,
    // without a look at the catalogue's list.
    if (t.Genre1 < 0 && v1)
        t.Genre1 = v1->Genre;
}

}  // namespace

TrackNames NameTrack(const QString& path, int i, int n, const QString& discName, bool cdScan,
                     const NamingOptions& options, const QByteArray& tagBlock, const std::optional<RichTag>& rich,
                     const GenreMatch* genres)
{
    const QString fileName = FileNameOf(path);
    const AudioKind kind = AudioKindOf(fileName);
    TrackNames t;
    // Rule 3 replaces the album anyway when the folder names it.
    auto discAlbum = [&] { return cdScan && !options.DirAlbum ? CleanText(discName, false) : QString(); };
    // ReadRichTags has no effect unless UseTagInfo is on too.
    const bool richTag = options.ReadRichTags && options.UseTagInfo && rich && CarriesTags(kind);
    if (kind == AudioKind::Mp3) {
        const auto tag = options.UseTagInfo ? ParseID3v1Tag(tagBlock) : std::nullopt;
        if (richTag) {
            TakeRichTag(t, *rich, genres, tag);
        } else if (tag) {
            t.Track = CleanText(tag->Title, false);
            t.Artist = CleanText(tag->Artist, false);
            t.Album = CleanText(tag->Album, false);
            t.Genre1 = tag->Genre;
        } else {
            TakeSplit(t, SplitFileName(fileName, options));
        }
    } else if (kind == AudioKind::App) {
        // The name loses its last four characters, or all of them when it is shorter, since
        // chopped must not be asked for more than the size.
        t.Track = CleanText(fileName.chopped(std::min<qsizetype>(4, fileName.size())), false);
        // -2 sets these files apart from music without a genre, which has -1.
        t.Genre1 = t.Genre2 = t.Genre3 = -2;
    } else if (richTag) {
        TakeRichTag(t, *rich, genres, std::nullopt);
    } else if (kind == AudioKind::Wav) {
        t.Track = CleanText(fileName.chopped(std::min<qsizetype>(4, fileName.size())), false);
        t.Album = discAlbum();
    } else if (kind != AudioKind::CdAudio) {
        // Named as an untagged MP3 file, its extension dropped whatever its length.
        TakeSplit(t, SplitFileName(fileName.chopped(ExtensionOf(fileName).size()), options));
    } else {
        // With the default prefix, file 3 of 12 becomes "Track 03" before the final formatting.
        t.Track = CleanText(TrimText(options.CDAPrefix) + u' ' + PadTrackNumber(i, n), false);
        t.Album = discAlbum();
    }
    // This comes after all sources, so the folder wins over an album from a tag too.
    if (options.DirAlbum)
        t.Album = FolderAlbum(path);
    // Names split from a file name arrive here uncleaned, so this step must run for every source.
    t.Track = Final(t.Track, options);
    t.Artist = Final(t.Artist, options);
    t.Album = Final(t.Album, options);
    return t;
}
