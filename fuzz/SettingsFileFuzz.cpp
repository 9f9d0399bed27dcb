// The settings file as anyone may have edited it: reading must give trimmed
// values or the default, and writing one key must read back as written while
// every other key of the file keeps its value.
#include "FuzzInput.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <utility>
#include <vector>

namespace {

const QString Default = QStringLiteral("<default>");

// What the program itself writes: names of its own, values without a line end.
QString Name(FuzzedDataProvider& in)
{
    static const char* const names[] = {"Settings", "Tools", "AutoName", "Drives", "DB", "Drive", "x", "C"};
    return QString::fromLatin1(names[in.ConsumeIntegralInRange<size_t>(0, std::size(names) - 1)]);
}

QString Value(FuzzedDataProvider& in)
{
    QString v = TakeUtf8Text(in, 40);
    v.replace(u'\n', u' ').replace(u'\r', u' ');
    return v;
}

using Pairs = std::vector<std::pair<QString, QString>>;

// Every readable key of the first section of each name, with its value.
Pairs ReadAll(const IniFile& ini, const QStringList& sections)
{
    Pairs all;
    for (const QString& section : sections)
        for (const QString& key : ini.ReadSection(section))
            all.emplace_back(section + u'/' + key, ini.ReadString(section, key, Default));
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.INI"));
    FuzzedDataProvider in(data, size);
    const QString section = Name(in), key = Name(in), value = Value(in);
    const std::string text = in.ConsumeRemainingBytesAsString();
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text.data(), qint64(text.size()));
    }
    IniFile ini(path);
    const QStringList sections = {QStringLiteral("Settings"), QStringLiteral("Tools"), QStringLiteral("AutoName"),
                                  QStringLiteral("Drives"), QStringLiteral("x")};
    const Pairs before = ReadAll(ini, sections);
    for (const auto& [name, v] : before)
        FUZZ_ASSERT(v == Default || v == v.trimmed(), name + u'=' + Shown(v));
    ini.ReadInteger(section, key, 7);
    ini.ReadBool(section, key, true);

    ini.WriteString(section, key, value);
    const IniFile again(path);
    const QString read = again.ReadString(section, key, Default);
    FUZZ_ASSERT(read == value.trimmed(), Shown(read) + QStringLiteral(" for ") + Shown(value));
    const QString written = (section + u'/' + key).toLower();
    for (const auto& [name, v] : before) {
        if (name.toLower() == written)
            continue;
        const QString s = name.section(u'/', 0, 0), k = name.section(u'/', 1);
        const QString now = again.ReadString(s, k, Default);
        FUZZ_ASSERT(now == v, name + QStringLiteral(" was ") + Shown(v) + QStringLiteral(", is ") + Shown(now));
    }
    return 0;
}
