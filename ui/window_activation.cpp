// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_activation.h"

#include "ui/log_categories.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

namespace velmo {

namespace {

// Each side must send exactly these lines; a connection whose first line is anything else is
// dropped without bringing the window forward.
constexpr char kRequest[] = "forward\n";
constexpr char kAnswer[] = "ok\n";

} // namespace

WindowActivation::WindowActivation(const QString& recordsDirectory, QObject* parent) : QObject(parent)
{
    // One socket per records folder, so that --config keeps two players' copies apart; in the
    // user's runtime folder, which no other user can enter and which a logout empties.
    QString folder = QFileInfo(recordsDirectory).canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not exist; the cleaned absolute path still
    // gives a stable name.
    if (folder.isEmpty())
        folder = QDir::cleanPath(QFileInfo(recordsDirectory).absoluteFilePath());
    // The first 16 hex characters of the path's SHA-256 hash, giving a name such as "velmo-<16
    // hex>.socket".
    const QByteArray hash = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    // Where the platform has no runtime folder, the temporary folder is used.
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    m_name = QDir(runtime).filePath(QStringLiteral("velmo-%1.socket").arg(QString::fromLatin1(hash)));
}

bool WindowActivation::listen(std::function<void()> bringForward)
{
    m_server = new QLocalServer(this);
    // The socket is limited to the user who made it.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // The caller holds the records' lock: a socket still there is a killed copy's.
    QLocalServer::removeServer(m_name);
    if (!m_server->listen(m_name)) {
        qCWarning(lcWindow) << "a second start cannot reach this copy:" << m_server->errorString();
        return false;
    }
    qCDebug(lcWindow) << "listening on" << m_name;
    connect(m_server, &QLocalServer::newConnection, this, [this, bringForward] {
        // All pending connections are taken in one signal, since several may have queued.
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, socket, [socket, bringForward] {
                // A partial line stays buffered until a later readyRead completes it.
                if (!socket->canReadLine())
                    return;
                if (socket->readLine() != kRequest) {
                    socket->disconnectFromServer();
                    return;
                }
                qCDebug(lcWindow) << "a second start: the window is brought forward";
                bringForward();
                socket->write(kAnswer);
                socket->flush();
                socket->disconnectFromServer();
            });
        }
    });
    return true;
}

bool WindowActivation::askRunningCopy(int timeoutMs) const
{
    QLocalSocket socket;
    QDeadlineTimer deadline(timeoutMs);
    // Connecting is retried every 100 ms, each wait using only what is left of the one deadline.
    for (;;) {
        socket.connectToServer(m_name);
        if (socket.waitForConnected(int(deadline.remainingTime())))
            break;
        if (deadline.hasExpired()) {
            qCDebug(lcWindow) << "no running copy answers on" << m_name << socket.errorString();
            return false;
        }
        QThread::msleep(100);
    }
    socket.write(kRequest);
    socket.flush();
    // The answer is waited for within the same deadline; false if it expires or the socket stops
    // delivering data.
    while (!socket.canReadLine())
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    return socket.readLine() == kAnswer;
}

void bringForward(QWidget& window)
{
    // Only the minimised bit is cleared, so a maximised or full-screen state is kept.
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
    // The open modal window is raised after the main window, so it ends up in front of it.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &window) {
        modal->raise();
        modal->activateWindow();
    }
}

} // namespace velmo
