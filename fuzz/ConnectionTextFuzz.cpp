// A catalogue path through the connection template and back: every
// placeholder of the template, and only those, becomes the path (quoted where
// the text would cut it), and the file the connection names is the path
// itself, every character of it.
#include "FuzzInput.h"
#include "catalog/ConnectionString.h"
#include "catalog/Database.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const QString placeholder = QStringLiteral("<%PATH%>");
    QString templ = TakeText(in, 60);
    if (in.ConsumeBool())
        templ.insert(in.ConsumeIntegralInRange<qsizetype>(0, templ.size()), placeholder);
    QString path = TakeText(in, 60);
    if (in.ConsumeBool())
        path.insert(in.ConsumeIntegralInRange<qsizetype>(0, path.size()), placeholder);

    // A path that needs no quotes goes in as it is.
    const bool plain = !path.contains(u';') && !path.contains(u'"') && !path.contains(u'\'') && path == path.trimmed();
    const QString built = BuildConnectionString(templ, path);
    if (plain)
        FUZZ_ASSERT(built == templ.split(placeholder).join(path), Shown(built));
    if (!templ.contains(u'"') && !templ.contains(u'\'')) {
        const QString source = Connection::DataSource(built);
        if (plain)
            FUZZ_ASSERT(source == source.trimmed(), Shown(source));
    }

    // The program's own template: the path comes back whole.
    const QString own = BuildConnectionString(
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<%PATH%>;Persist Security Info=False"), path);
    FUZZ_ASSERT(Connection::DataSource(own) == path, Shown(Connection::DataSource(own)) + " / " + Shown(path));
    FUZZ_ASSERT(ConnectionValue(own, QStringLiteral("Persist Security Info")) == QLatin1String("False"), Shown(own));
    return 0;
}
