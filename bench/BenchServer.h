#pragma once
// Server catalogues for the benchmarks, in fresh databases of the server that
// JUKORA_TEST_SERVER names (the address of a database from which others may
// be created): scripts/test-server start DIR prints such an address.
#include "catalog/Database.h"
#include "catalog/NewCatalog.h"

#include <QCoreApplication>
#include <QUrl>

inline QString BenchServer() { return qEnvironmentVariable("JUKORA_TEST_SERVER"); }

inline void BenchServerExec(const QString& sql)
{
    Connection admin;
    admin.SetConnectionString(QStringLiteral("Data Source=") + BenchServer());
    admin.Open();
    Query q(admin);
    q.Prepare(sql);
    q.Exec();
}

// A database laid out by "new", dropped when the object goes.
class BenchServerCatalogue {
public:
    BenchServerCatalogue()
    {
        static int serial = 0;
        name_ = QStringLiteral("jukora_bench_%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
        BenchServerExec(QStringLiteral("CREATE DATABASE ") + name_);
        QUrl url(BenchServer());
        url.setPath(QLatin1Char('/') + name_);
        address_ = url.toString();
        CreateEmptyCatalog(address_);
    }
    ~BenchServerCatalogue() { BenchServerExec(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name_)); }
    BenchServerCatalogue(const BenchServerCatalogue&) = delete;
    BenchServerCatalogue& operator=(const BenchServerCatalogue&) = delete;

    const QString& Address() const { return address_; }

private:
    QString name_;
    QString address_;
};
