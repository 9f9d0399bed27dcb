#include "CatalogFixture.h"

#include "app/MainSettings.h"
#include "catalog/ConnectionString.h"
#include "catalog/NewCatalog.h"


CatalogFixture::CatalogFixture(const QString& fileName)
    : path_(dir_.filePath(fileName)), conn_(std::make_unique<Connection>()),
      qry_(std::make_unique<Query>(*conn_))
{
    if (!dir_.isValid())
        throw JukoraError(QStringLiteral("No temporary folder for the test catalog"));
    CreateEmptyCatalog(path_);
    conn_->SetConnectionString(ConnectionText());
    conn_->Open();
}

CatalogFixture::~CatalogFixture()
{
    qry_.reset();
    conn_.reset();
}

QString CatalogFixture::ConnectionText() const { return BuildConnectionString(MainSettings::DefaultConnectionTemplate(), path_); }

void CatalogFixture::AddDisc(qint64 id, const QString& discNo, const QString& name)
{
    Query q(*conn_);
    q.Add(QStringLiteral("INSERT INTO [Discs] VALUES (?, ?, ?)"));
    q.Bind(id);
    q.Bind(discNo);
    q.Bind(name);
    q.ExecSQL();
}

void CatalogFixture::AddTrack(const TrackRow& row)
{
    Query q(*conn_);
    q.Add(QStringLiteral("INSERT INTO [Tracks] VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariant& v : {QVariant(row.FileName), QVariant(row.DiscID), QVariant(row.Artist),
                              QVariant(row.Track), QVariant(row.Album), QVariant(row.Genre1),
                              QVariant(row.Genre2), QVariant(row.Genre3), QVariant(row.FileSize),
                              QVariant(row.Path)})
        q.Bind(v);
    q.ExecSQL();
}

void CatalogFixture::Exec(const QString& sql)
{
    Query q(*conn_);
    q.Add(sql);
    q.ExecSQL();
}

QString CatalogFixture::Scalar(const QString& sql)
{
    Query q(*conn_);
    q.Add(sql);
    q.Open();
    return q.FieldText(0);
}
