#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <thread>

// A stand-in for a network that breaks at the worst moment: a Unix socket
// of its own that passes one client's bytes to the test server and back,
// and drops the client after passing on a COMMIT, without the server's
// answer. The server still gets the whole COMMIT and has answered it when
// the client is dropped. The clients after the first (the connection made
// again) are passed through.
class CommitDroppingProxy {
public:
    // `databaseAddress` is a test server address whose host is the server's
    // socket folder, as CatalogFixture gives it.
    explicit CommitDroppingProxy(const QString& databaseAddress);
    ~CommitDroppingProxy();
    CommitDroppingProxy(const CommitDroppingProxy&) = delete;
    CommitDroppingProxy& operator=(const CommitDroppingProxy&) = delete;

    // The same database, reached through the proxy.
    const QString& Address() const { return address_; }

private:
    void Serve();
    void Relay(int client, bool dropAtCommit);

    QTemporaryDir dir_;
    QString address_;
    QByteArray server_;
    int listen_ = -1;
    std::thread thread_;
};
