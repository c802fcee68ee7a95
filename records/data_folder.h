// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace velmo {

// The game ledgers and the histories of the last games are data, kept where the desktop keeps
// a program's data (~/.local/share/velmo); the player records stay in the configuration folder.
// A folder chosen with --config keeps everything.
QString dataDirectoryFor(const QString& configDirectory);

// Where a reader that takes no lock finds `fileName`: the data folder, or the configuration
// folder while the game has not yet been started to move it.
QString folderHolding(const QString& configDirectory, const QString& fileName);

struct DataMove {
    QStringList moved;      // file names, in the order they moved
    QStringList problems;   // for the player: a file that stays where it was, and why
};

// Moves the ledgers and histories a version before this one kept in the configuration folder
// to the data folder, each file copied, flushed to the disk and renamed into place before the
// old one is removed: killed at any point, the next start finds every byte in one place or the
// other and finishes the move. A file already in the data folder with the same bytes was moved
// by a start that was killed before removing the old one; with other bytes both are kept and
// the old one stays. What a kill left unfinished in the data folder goes. Call only while
// holding the records' lock, at every start.
// `afterStep`, for a test, runs after each step with its name ("copied", "renamed", "removed")
// and the file's name.
DataMove moveDataFiles(const QString& configDirectory, const QString& dataDirectory,
                       const std::function<void(const char* step, const QString& file)>& afterStep = {});

} // namespace velmo
