// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;
class QWidget;

namespace velmo {

// A second start of the game on the same records brings the running window forward instead:
// the running copy listens on a local socket named after its records folder, the second one
// asks it to come forward and ends. Only the copy holding the records' lock listens, so a
// socket left by a killed copy is its own to remove.
class WindowActivation : public QObject {
public:
    explicit WindowActivation(const QString& recordsDirectory, QObject* parent = nullptr);

    // The running copy's side; false (and the game plays on) when the socket cannot be made.
    bool listen(std::function<void()> bringForward);
    // The second copy's side: true once the running copy has answered. A copy still starting
    // listens only once its window is up, so the request is tried again until the time is up.
    bool askRunningCopy(int timeoutMs = 3000) const;

    QString socketName() const { return m_name; }

private:
    QString m_name;
    QLocalServer* m_server = nullptr;
};

// The window shown, out of its minimised state and raised, with whatever window it holds open
// in front of it, and asked for the keyboard.
void bringForward(QWidget& window);

} // namespace velmo
