#pragma once

#include "settings_store.h"

#include <QLockFile>
#include <QString>

namespace velmo {

// Keeps a second copy of the game, started by the same user, from running on the same player
// records: the first copy holds "velmo.lock" next to the settings files for as long as it runs.
// A lock left behind by a copy that crashed is taken over, recognised by its dead process.
class InstanceLock {
public:
    explicit InstanceLock(const QString& directory = SettingsStore::defaultDirectory());

    // False while another running copy holds the lock (telling the player is the window's job).
    bool tryLock();
    bool isLocked() const { return m_lock.isLocked(); }
    QString fileName() const { return m_fileName; }

private:
    QString m_fileName;
    QLockFile m_lock;
};

} // namespace velmo
