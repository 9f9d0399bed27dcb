// A catalogue path through the connection template and back: every
// placeholder of the template, and only those, becomes the path, and the
// file the connection names is the path itself.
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

    const QString built = BuildConnectionString(templ, path);
    FUZZ_ASSERT(built == templ.split(placeholder).join(path), Shown(built));
    const QString source = Connection::DataSource(built);
    FUZZ_ASSERT(source == source.trimmed(), Shown(source));

    // The program's own template: the path comes back whole, unless it holds
    // what the connection text cannot carry.
    const QString own = BuildConnectionString(
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<%PATH%>;Persist Security Info=False"), path);
    if (!path.contains(u';') && path == path.trimmed() && !path.isEmpty())
        FUZZ_ASSERT(Connection::DataSource(own) == path, Shown(Connection::DataSource(own)) + " / " + Shown(path));
    return 0;
}
