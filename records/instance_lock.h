// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "records/settings_store.h"

#include <QString>

#include <functional>

namespace velmo {

// Keeps a second copy of the game, started by the same user, from running on the same player
// records: the first copy holds an flock on "velmo.lock" in the settings folder for as long as
// it runs. The system lets go of it when the process ends, however it ends, so a crash cannot
// leave the player locked out; what the file holds is never read. The file is refused unless it
// is a regular file of the player's with a single name, and only a file the lock made is written.
class InstanceLock {
public:
    enum class Result {
        Locked,          // this copy holds the lock
        HeldElsewhere,   // another running copy holds it
        Failed,          // the lock could not be taken at all: see problem()
    };

    explicit InstanceLock(const QString& directory = SettingsStore::defaultDirectory());
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    Result tryLock();
    bool isLocked() const { return m_fd >= 0; }
    QString fileName() const { return m_fileName; }
    // Why the lock could not be taken, for the player to read.
    QString problem() const { return m_problem; }

    // Runs once a lock file this copy made is held, still empty, before the process number goes
    // in: a test stops the copy there to kill it between the two writes.
    std::function<void()> afterEmptying;

private:
    QString m_fileName;
    QString m_problem;
    int m_fd = -1;
};

} // namespace velmo
