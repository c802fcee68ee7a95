// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/instance_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmo {

InstanceLock::InstanceLock(const QString& directory)
    : m_fileName(QDir::cleanPath(directory) + QStringLiteral("/velmo.lock"))
{
}

InstanceLock::~InstanceLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

InstanceLock::Result InstanceLock::tryLock()
{
    if (m_fd >= 0)
        return Result::Locked;
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    const QByteArray path = QFile::encodeName(m_fileName);
    const auto failed = [this](const QString& why) {
        m_problem = QStringLiteral("Velmo could not make sure that no other copy of it is running (%1: %2).")
                        .arg(m_fileName, why);
        return Result::Failed;
    };
    // Never through a link, and never a file the game did not make: a lock file is made new and
    // only then written, while one found in place (left by an earlier run) is locked as it is.
    // A hard link in its place would otherwise let the lock overwrite a record or the player's
    // own file.
    bool created = false;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 2; ++attempt) {
        fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        created = fd >= 0;
        if (fd < 0 && errno == EEXIST)
            fd = ::open(path.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        // A lock file in a folder that has turned read-only still locks when opened for reading.
        if (fd < 0 && (errno == EACCES || errno == EROFS))
            fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && errno != ENOENT)
            break;   // ENOENT: removed between the two opens, made anew
    }
    if (fd < 0)
        return failed(errno == ELOOP ? QStringLiteral("it is a symbolic link") : QString::fromLocal8Bit(std::strerror(errno)));
    struct stat st {};
    const bool stated = ::fstat(fd, &st) == 0;
    QString odd;
    if (!stated || !S_ISREG(st.st_mode))
        odd = QStringLiteral("not a regular file");
    else if (st.st_nlink != 1)
        odd = QStringLiteral("the file has another name too (a hard link)");
    else if (st.st_uid != ::geteuid())
        odd = QStringLiteral("the file belongs to another user");
    if (!odd.isEmpty()) {
        ::close(fd);
        return failed(odd);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return Result::HeldElsewhere;
        return failed(QString::fromLocal8Bit(std::strerror(error)));
    }
    m_fd = fd;
    m_problem.clear();
    // The process number is for a person looking at the file; the game never reads it.
    if (created) {
        if (afterEmptying)
            afterEmptying();
        const std::string pid = std::to_string(::getpid()) + '\n';
        [[maybe_unused]] const auto written = ::write(fd, pid.data(), pid.size());
    }
    return Result::Locked;
}

} // namespace velmo
