// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/record_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <csignal>
#include <fnmatch.h>
#include <string>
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

namespace {

constexpr char kTempSuffix[] = ".velmo-save";

// False on a short write as on an error: a disk that takes half a file has not saved it.
bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

// The rename is in the folder: until the folder reaches the disk, a power cut can bring back
// the old file, or none.
void syncFolder(const QByteArray& file)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(file)).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

QByteArray saveTempName(const QByteArray& path)
{
    return path + '.' + QByteArray::number(::getpid()) + kTempSuffix;
}

bool isSaveTempName(const QByteArray& name)
{
    if (!name.endsWith(kTempSuffix))
        return false;
    const QByteArray rest = name.first(name.size() - qsizetype(sizeof kTempSuffix - 1));
    const qsizetype dot = rest.lastIndexOf('.');
    if (dot <= 0 || dot + 1 == rest.size())
        return false;
    for (qsizetype i = dot + 1; i < rest.size(); ++i)
        if (rest[i] < '0' || rest[i] > '9')
            return false;
    const QByteArray file = rest.first(dot);
    return ::fnmatch("[!.]*.ini", file.constData(), 0) == 0
           || ::fnmatch("history-player[1-6].json", file.constData(), 0) == 0;
}

void removeSaveTempFiles(const QString& directory)
{
    const QDir dir(directory);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QByteArray local = QFile::encodeName(name);
        if (!isSaveTempName(local))
            continue;
        // A save of a copy still running (a reader's, or this one's own) is not left over.
        const QByteArray number = local.chopped(qsizetype(sizeof kTempSuffix - 1)).split('.').last();
        bool ok = false;
        const long pid = number.toLong(&ok);
        if (ok && pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) == 0)
            continue;
        struct stat st {};
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            ::unlink(path.constData());
    }
}

QString replaceRecordFile(const QString& path, const QByteArray& bytes)
{
    QString name = path;
    if (const QFileInfo link(name); link.isSymLink())
        name = link.symLinkTarget();
    const QByteArray target = QFile::encodeName(name);
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return name + QStringLiteral(" is not a regular file");
    // A file the player made read-only (or that belongs to someone else) is not replaced.
    if (exists && ::access(target.constData(), W_OK) != 0)
        return name + QStringLiteral(": ") + systemError(errno);
    QDir().mkpath(QFileInfo(name).absolutePath());

    // Beside the file it replaces, so that the rename stays within one file system.
    const QByteArray temp = saveTempName(target);
    ::unlink(temp.constData());   // one a killed save of this same process number left
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          exists ? (old.st_mode & 07777) : (0666 & ~mask));
    if (fd < 0)
        return QFileInfo(name).absolutePath() + QStringLiteral(": ") + systemError(errno);
    if (exists)
        ::fchmod(fd, old.st_mode & 07777);
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    const int closeError = errno;
    if (!written || !closed) {
        ::unlink(temp.constData());
        return name + QStringLiteral(": ") + systemError(written ? closeError : writeError);
    }
    if (::rename(temp.constData(), target.constData()) != 0) {
        const int renameError = errno;
        ::unlink(temp.constData());
        return name + QStringLiteral(": ") + systemError(renameError);
    }
    syncFolder(target);
    return {};
}

} // namespace velmo
