// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/record_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmo {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

RecordFile readRecordFile(const QString& path)
{
    RecordFile file;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // No file yet (or no folder yet): the first save makes it.
        if (errno != ENOENT && errno != ENOTDIR) {
            file.state = RecordFile::State::Unusable;
            file.problem = path + QStringLiteral(" could not be read (") + systemError(errno) + u')';
        }
        return file;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        file.state = RecordFile::State::Unusable;
        file.problem = path + QStringLiteral(" is not a regular file");
        return file;
    }
    file.state = RecordFile::State::Read;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            file.state = RecordFile::State::Unusable;
            file.problem = path + QStringLiteral(" could not be read (") + systemError(errno) + u')';
        }
        if (n <= 0)
            break;
        file.bytes.append(buffer, n);
    }
    ::close(fd);
    return file;
}

} // namespace velmo
