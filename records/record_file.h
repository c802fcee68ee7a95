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

// Replaces a record file whole: the bytes go to a temporary file beside it, every one of them
// or the save fails (a full disk is a failure, never a shorter file), it is flushed to the disk,
// renamed over the old one, and the folder is flushed so the rename itself holds. A failed save
// leaves the old file as it was and no temporary file behind. A file kept elsewhere through a
// symbolic link (a folder of dotfiles) has its target replaced, and the link stays. Returns why
// the save failed, for the player; empty when it succeeded.
QString replaceRecordFile(const QString& path, const QByteArray& bytes);

// The temporary file a save of `path` by this process writes: the process number and a suffix
// of the game's own, which no player's copy of a file carries.
QByteArray saveTempName(const QByteArray& path);
// True for a name that a save of a record file left behind ("halvekslot.ini.4711.velmo-save").
bool isSaveTempName(const QByteArray& name);
// Removes what saves killed before their rename left in `directory`: only the game's own
// temporary files, regular files of this user whose process is gone, never a player's copy.
void removeSaveTempFiles(const QString& directory);

// The system's words for an errno, for the player's notice.
QString systemError(int error);

} // namespace velmo
