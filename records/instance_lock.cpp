#include "instance_lock.h"

#include <QDir>
#include <QFileInfo>

#include <chrono>

namespace velmo {

InstanceLock::InstanceLock(const QString& directory)
    : m_fileName(QDir::cleanPath(directory) + QStringLiteral("/velmo.lock"))
    , m_lock(m_fileName)
{
    // The game holds the lock for hours, so its age says nothing; only a dead owner makes it stale.
    m_lock.setStaleLockTime(std::chrono::milliseconds::zero());
}

bool InstanceLock::tryLock()
{
    if (m_lock.isLocked())
        return true;
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    return m_lock.tryLock(0);
}

} // namespace velmo
