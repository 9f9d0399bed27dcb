/*
 * Relays bytes between a database client and the PostgreSQL socket, and cuts the first client off
 * once its COMMIT has reached the server. The constructor listens on a socket in its own folder
 * and starts a thread; Serve accepts clients one after another and Relay carries each until a side
 * closes. Only the first relay watches for the COMMIT.
 */
#include "CommitDroppingProxy.h"

#include <QFile>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <system_error>
#include <unistd.h>

namespace {

sockaddr_un SocketAddress(const QByteArray& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Longer paths are cut to leave the last byte zero, as the structure starts zeroed.
    std::memcpy(address.sun_path, path.constData(), std::min(size_t(path.size()), sizeof address.sun_path - 1));
    return address;
}

}  // namespace

CommitDroppingProxy::CommitDroppingProxy(const QString& databaseAddress)
{
    QUrl url(databaseAddress);
    QUrlQuery query(url);
    // PostgreSQL clients take a host that is a folder and look there for a socket named after the
    // port. The proxy uses the same file name in its own folder, so only the host item of the
    // address has to change.
    server_ = QFile::encodeName(query.queryItemValue(QStringLiteral("host")) + QStringLiteral("/.s.PGSQL.5432"));
    query.removeQueryItem(QStringLiteral("host"));
    query.addQueryItem(QStringLiteral("host"), dir_.path());
    url.setQuery(query);
    address_ = url.toString();

    listen_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = SocketAddress(QFile::encodeName(dir_.filePath(QStringLiteral(".s.PGSQL.5432"))));
    if (bind(listen_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(listen_, 1) != 0)
        throw std::system_error(errno, std::generic_category(), "the proxy cannot listen");
    // Started last: the thread reads listen_ and server_, and clients can already queue on the
    // socket.
    thread_ = std::thread([this] { Serve(); });
}

CommitDroppingProxy::~CommitDroppingProxy()
{
    // The shutdown makes the waiting accept4 fail, which ends Serve. The descriptor is closed only
    // after the join, so the thread never uses a closed one. The join also waits for a relay in
    // progress, so clients must have disconnected by then.
    shutdown(listen_, SHUT_RDWR);
    thread_.join();
    close(listen_);
}

void CommitDroppingProxy::Serve()
{
    for (bool first = true;; first = false) {
        const int client = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            return;
        Relay(client, first);
    }
}

void CommitDroppingProxy::Relay(int client, bool dropAtCommit)
{
    const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = SocketAddress(server_);
    if (connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(client);
        close(server);
        return;
    }
    char buffer[65536];
    bool dropped = false;
    while (!dropped) {
        pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        if (poll(fds, 2, -1) <= 0)
            break;
        // Any event counts, not just POLLIN: on a hang-up or error the read returns 0 or less and
        // ends the relay.
        if (fds[0].revents) {
            const ssize_t n = read(client, buffer, sizeof buffer);
            if (n <= 0 || write(server, buffer, size_t(n)) != n)
                break;
            // Seven bytes take in the literal's closing zero, so "COMMIT" matches only at the end
            // of a zero-terminated string. The bytes were written to the server above, so it has
            // the whole buffer before the client is dropped.
            dropped = dropAtCommit && QByteArray::fromRawData(buffer, int(n)).contains(QByteArray("COMMIT", 7));
        }
        if (!dropped && fds[1].revents) {
            const ssize_t n = read(server, buffer, sizeof buffer);
            if (n <= 0 || write(client, buffer, size_t(n)) != n)
                break;
        }
    }
    if (dropped) {
        // The server's answer to the COMMIT, read and thrown away before the
        // client is dropped: when the client learns of the break, the change
        // is stored, whoever looks next.
        pollfd answer{server, POLLIN, 0};
        // Waits at most ten seconds, so a silent server cannot hold the thread for good.
        if (poll(&answer, 1, 10000) > 0) [[maybe_unused]]
            const ssize_t n = read(server, buffer, sizeof buffer);
    }
    close(client);
    close(server);
}
