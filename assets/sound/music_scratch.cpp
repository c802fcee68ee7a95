// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/sound/music_scratch.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmo {

namespace {
constexpr const char* kDirectoryName = "tarvio-video-slots";
constexpr const char* kFileName = "cancancan.midi";

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(Fd&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd& operator=(Fd&&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }

private:
    int m_fd;
};

// A runtime directory is only trusted when it is a real directory of ours that no one else
// can enter.
bool privateDirectory(const char* path)
{
    struct stat st {};
    return path && path[0] == '/' && ::lstat(path, &st) == 0 && S_ISDIR(st.st_mode)
        && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0 && ::access(path, W_OK | X_OK) == 0;
}

std::filesystem::path homeDirectory()
{
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return home;
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return {};
}

// Opens the scratch directory itself, refusing a symbolic link in its place and one that
// belongs to someone else.
Fd openDirectory(const std::filesystem::path& dir)
{
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || st.st_uid != ::geteuid())
        return Fd(-1);
    if ((st.st_mode & 077) != 0)
        ::fchmod(fd.get(), 0700);
    return fd;
}
} // namespace

MusicScratch::MusicScratch(std::filesystem::path base)
{
    if (base.empty())
        base = defaultBase();
    m_directory = base / kDirectoryName;
    m_file = m_directory / kFileName;
}

std::filesystem::path MusicScratch::defaultBase()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (privateDirectory(runtime))
        return runtime;
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && cache[0] == '/')
        return cache;
    const std::filesystem::path home = homeDirectory();
    return home.empty() ? std::filesystem::path() : home / ".cache";
}

bool MusicScratch::write(std::string_view bytes) const
{
    if (m_directory.parent_path().empty())
        return false;
    std::error_code ec;
    std::filesystem::create_directories(m_directory.parent_path(), ec);
    if (::mkdir(m_directory.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    const Fd dir = openDirectory(m_directory);
    if (!dir.valid())
        return false;
    // Non-blocking so a FIFO in the file's place can't hang the table; truncated only once
    // it is known to be a regular file of ours that no other name shares (a hard link would
    // have us overwrite another file of the player's).
    const Fd file(::openat(dir.get(), kFileName, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    struct stat st {};
    if (!file.valid() || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()
        || st.st_nlink != 1 || ::ftruncate(file.get(), 0) != 0)
        return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(file.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

bool MusicScratch::remove() const
{
    const Fd dir = openDirectory(m_directory);
    if (!dir.valid())
        return false;
    struct stat st {};
    bool removed = false;
    if (::fstatat(dir.get(), kFileName, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)
        && st.st_uid == ::geteuid())
        removed = ::unlinkat(dir.get(), kFileName, 0) == 0;
    // rmdir leaves a directory that still holds something, and never follows a link.
    ::rmdir(m_directory.c_str());
    return removed;
}

} // namespace velmo
