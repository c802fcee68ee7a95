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
    // A lock file in a folder that has turned read-only still locks when opened for reading.
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failed(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return failed(QStringLiteral("not a regular file"));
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
    const std::string pid = std::to_string(::getpid()) + '\n';
    if (::ftruncate(fd, 0) == 0) {
        if (afterEmptying)
            afterEmptying();
        [[maybe_unused]] const auto written = ::write(fd, pid.data(), pid.size());
    }
    return Result::Locked;
}

} // namespace velmo
