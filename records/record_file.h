// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace velmo {

// A record file read whole without ever waiting: opened non-blocking, so that a FIFO or a device
// in its place cannot hold up the game, and read only when it is a regular file.
struct RecordFile {
    enum class State { Read, Missing, Unusable };
    State state = State::Missing;
    QByteArray bytes;
    QString problem;   // for the player, when unusable
};
RecordFile readRecordFile(const QString& path);

// The system's words for an errno, for the player's notice.
QString systemError(int error);

} // namespace velmo
