// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/settings_store.h"

#include "records/record_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmo {

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The name a save gives its temporary file: the file's own name and six letters or digits.
constexpr char kTempSuffix[] = ".XXXXXX";

bool writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

SettingsStore::SettingsStore(const QString& directory)
    : m_directory(QDir::cleanPath(directory))
{
    QDir().mkpath(m_directory);
    removeStrayTempFiles();
}

SettingsStore::~SettingsStore() { flush(); }

namespace {
QString& chosenDirectory()
{
    static QString directory;
    return directory;
}
} // namespace

void SettingsStore::useDirectory(const QString& directory) { chosenDirectory() = directory; }

QString SettingsStore::defaultDirectory()
{
    if (!chosenDirectory().isEmpty())
        return chosenDirectory();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/velmo");
}

QString SettingsStore::fileName(std::string_view app) const
{
    return m_directory + u'/' + fromUtf8(app) + QStringLiteral(".ini");
}

namespace {
bool isAsciiLetterOrDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A save's temporary file: a record's or a recall's name, a dot and six letters or digits.
// Matched by hand: the start would otherwise compile and JIT regular expressions for it.
bool isSaveTempName(const QByteArray& name)
{
    constexpr qsizetype kLetters = sizeof kTempSuffix - 2;
    const qsizetype stem = name.size() - kLetters - 1;
    if (stem <= 0 || name[stem] != '.')
        return false;
    for (qsizetype i = stem + 1; i < name.size(); ++i)
        if (!isAsciiLetterOrDigit(name[i]))
            return false;
    const QByteArray file = name.first(stem);
    return ::fnmatch("[!.]*.ini", file.constData(), 0) == 0
           || ::fnmatch("history-player[1-6].json", file.constData(), 0) == 0;
}
} // namespace

// A save killed between making its temporary file and renaming it leaves the file behind: the
// records' and the recall's.
void SettingsStore::removeStrayTempFiles()
{
    const QDir dir(m_directory);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        struct stat st {};
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        if (isSaveTempName(QFile::encodeName(name)) && ::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode)
            && st.st_uid == ::geteuid())
            ::unlink(path.constData());
    }
}

SettingsStore::File& SettingsStore::fileFor(std::string_view app)
{
    for (File& file : m_files)
        if (file.app == app)
            return file;
    File& file = m_files.emplace_back(File{std::string(app), {}, {}, false, {}, false});
    RecordFile read = readRecordFile(fileName(app));
    file.unusable = read.problem;
    if (file.unusable.isEmpty()) {
        file.doc = IniDocument::parse(read.bytes.toStdString());
        file.found = std::move(read.bytes);
        if (file.doc.damaged())
            keepAside(app);
    } else if (onProblemChanged) {
        onProblemChanged();
    }
    return file;
}

std::string SettingsStore::read(std::string_view app, std::string_view section, std::string_view key)
{
    return fileFor(app).doc.value(section, key).value_or(std::string());
}

void SettingsStore::write(std::string_view app, std::string_view section, std::string_view key,
                          std::string_view value)
{
    File& file = fileFor(app);
    if (file.doc.value(section, key) == IniDocument::cleanValue(value))
        return;
    file.doc.set(section, key, value);
    file.dirty = true;
}

void SettingsStore::keepAside(std::string_view app)
{
    File& file = fileFor(app);
    if (file.keptAside || !file.unusable.isEmpty())
        return;
    file.keptAside = true;
    const QString name = fileName(app);
    QString kept = name + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QFile copy(kept);
    for (int n = 2; copy.exists(); ++n)
        copy.setFileName(kept + u'-' + QString::number(n));
    QString note = QFileInfo(name).fileName() + QStringLiteral(" was found damaged");
    if (copy.open(QIODevice::WriteOnly | QIODevice::NewOnly) && copy.write(file.found) == file.found.size() && copy.flush()) {
        copy.close();
        note += QStringLiteral("; the file as found was kept as ") + QFileInfo(copy.fileName()).fileName();
    } else {
        note += QStringLiteral(" and could not be kept aside (") + copy.errorString() + u')';
    }
    m_damage << note + u'.';
    if (onProblemChanged)
        onProblemChanged();
}

void SettingsStore::flush()
{
    QString failure;
    for (File& file : m_files) {
        if (!file.dirty)
            continue;
        const QString problem = save(file);
        if (problem.isEmpty())
            file.dirty = false;
        if (problem.isEmpty() && afterReplacing)
            afterReplacing(file.app);
        else if (failure.isEmpty())
            failure = problem;
    }
    setSaveProblem(failure);
}

// The file is replaced whole: a new file beside it, flushed to the disk, renamed over it.
QString SettingsStore::save(File& file)
{
    if (!file.unusable.isEmpty())
        return file.unusable;
    // A file kept elsewhere through a symbolic link (a folder of dotfiles) is followed: its
    // target is replaced, and the link stays.
    QString name = fileName(file.app);
    if (const QFileInfo link(name); link.isSymLink())
        name = link.symLinkTarget();
    const QByteArray path = QFile::encodeName(name);
    struct stat old {};
    const bool exists = ::stat(path.constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return name + QStringLiteral(" is not a regular file");
    // A file the player made read-only (or that belongs to someone else) is not replaced.
    if (exists && ::access(path.constData(), W_OK) != 0)
        return name + QStringLiteral(": ") + systemError(errno);
    QDir().mkpath(m_directory);

    // Beside the file it replaces, so that the rename stays within one file system.
    QByteArray temp = path + kTempSuffix;
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return m_directory + QStringLiteral(": ") + systemError(errno);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, exists ? (old.st_mode & 07777) : (0666 & ~mask));
    const bool written = writeAll(fd, file.doc.text()) && ::fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temp.constData());
        return name + QStringLiteral(": ") + systemError(written ? errno : writeError);
    }
    if (::rename(temp.constData(), path.constData()) != 0) {
        const int renameError = errno;
        ::unlink(temp.constData());
        return name + QStringLiteral(": ") + systemError(renameError);
    }
    return {};
}

void SettingsStore::setSaveProblem(const QString& problem)
{
    if (problem == m_saveProblem)
        return;
    m_saveProblem = problem;
    if (onProblemChanged)
        onProblemChanged();
}

QString SettingsStore::problem() const
{
    if (!m_saveProblem.isEmpty())
        return QStringLiteral("Your credit could not be saved: ") + m_saveProblem;
    for (const File& file : m_files)
        if (!file.unusable.isEmpty())
            return QStringLiteral("Your records could not be read: ") + file.unusable;
    return {};
}

} // namespace velmo
