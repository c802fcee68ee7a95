// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/data_folder.h"

#include "records/record_file.h"
#include "ui/log_categories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <fnmatch.h>
#include <unistd.h>

namespace velmo {

namespace {

QString standardFolder(QStandardPaths::StandardLocation location)
{
    return QDir::cleanPath(QStandardPaths::writableLocation(location) + QStringLiteral("/velmo"));
}

// The ledgers with their write-ahead logs and the histories, also as kept aside when damaged;
// not a history's unfinished temporary file, which the records' own start removes.
bool isDataFile(const QString& name)
{
    const QByteArray n = QFile::encodeName(name);
    return ::fnmatch("ledger-player[1-6].sqlite*", n.constData(), 0) == 0
           || ::fnmatch("history-player[1-6].json", n.constData(), 0) == 0
           || ::fnmatch("history-player[1-6].json.damaged-*", n.constData(), 0) == 0;
}

// A ledger's log goes before the ledger: until the ledger itself has moved, the old folder
// holds a ledger SQLite opens as it was at its last checkpoint, never a log without its ledger.
int order(const QString& name)
{
    return name.endsWith(QLatin1StringView("-wal")) || name.endsWith(QLatin1StringView("-shm")) ? 0 : 1;
}

bool syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The bytes at `to`, complete on the disk, or an error for the player.
QString copyDurably(const QString& from, const QString& to)
{
    const RecordFile source = readRecordFile(from);
    if (source.state != RecordFile::State::Read)
        return source.problem;
    QFile target(to);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return target.errorString();
    if (target.write(source.bytes) != source.bytes.size() || !target.flush())
        return target.errorString();
    if (::fsync(target.handle()) != 0)
        return systemError(errno);
    return {};
}

// What a kill leaves in the data folder: a history's save cut short before its rename (the
// settings folder's own start removes those beside the INI files) and a move's unfinished copy.
void removeUnfinished(const QDir& data)
{
    // Only the saves' own temporary names: a player's "history-player1.json.backup" stays.
    removeSaveTempFiles(data.path());
    for (const QString& name : data.entryList(QDir::Files | QDir::Hidden)) {
        const bool moving = name.endsWith(QLatin1StringView(".moving")) && isDataFile(name.chopped(7));
        if (moving) {
            qCDebug(lcRecords) << "removed the unfinished" << data.filePath(name);
            QFile::remove(data.filePath(name));
        }
    }
}

} // namespace

QString dataDirectoryFor(const QString& configDirectory)
{
    const QString config = QDir::cleanPath(configDirectory);
    return config == standardFolder(QStandardPaths::GenericConfigLocation)
               ? standardFolder(QStandardPaths::GenericDataLocation)
               : config;
}

QString folderHolding(const QString& configDirectory, const QString& fileName)
{
    const QString data = dataDirectoryFor(configDirectory);
    if (!QFileInfo::exists(data + u'/' + fileName) && QFileInfo::exists(configDirectory + u'/' + fileName))
        return configDirectory;
    return data;
}

DataMove moveDataFiles(const QString& configDirectory, const QString& dataDirectory,
                       const std::function<void(const char*, const QString&)>& afterStep)
{
    DataMove result;
    const QDir from(configDirectory);
    const QDir to(dataDirectory);
    if (QDir::cleanPath(from.absolutePath()) == QDir::cleanPath(to.absolutePath()))
        return result;
    removeUnfinished(to);
    QStringList names = from.entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeIf([](const QString& name) { return !isDataFile(name); });
    if (names.isEmpty())
        return result;
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return order(a) < order(b); });
    if (!QDir().mkpath(to.absolutePath())) {
        result.problems << QStringLiteral("The ledgers and histories stay in %1: %2 cannot be made.")
                               .arg(from.absolutePath(), to.absolutePath());
        return result;
    }
    const auto step = [&](const char* name, const QString& file) {
        if (afterStep)
            afterStep(name, file);
    };
    for (const QString& name : names) {
        const QString source = from.filePath(name);
        const QString target = to.filePath(name);
        if (QFileInfo::exists(target)) {
            const RecordFile there = readRecordFile(target);
            if (there.state != RecordFile::State::Read || there.bytes != readRecordFile(source).bytes) {
                qCWarning(lcRecords) << source << "stays: a different" << target << "is there already";
                continue;
            }
        } else {
            // Under a name of its own until whole, so that a kill leaves no half file under the real one.
            const QString moving = target + QStringLiteral(".moving");
            if (const QString problem = copyDurably(source, moving); !problem.isEmpty()) {
                QFile::remove(moving);
                result.problems << QStringLiteral("%1 stays where it is: %2").arg(source, problem);
                continue;
            }
            step("copied", name);
            if (!QFile::rename(moving, target) || !syncPath(to.absolutePath(), O_RDONLY | O_DIRECTORY)) {
                QFile::remove(moving);
                result.problems << QStringLiteral("%1 stays where it is: %2 cannot be written.").arg(source, target);
                continue;
            }
            step("renamed", name);
        }
        if (!QFile::remove(source)) {
            result.problems << QStringLiteral("%1 was copied to %2 but cannot be removed.").arg(source, target);
            continue;
        }
        syncPath(from.absolutePath(), O_RDONLY | O_DIRECTORY);
        step("removed", name);
        qCDebug(lcRecords) << "moved" << source << "to" << target;
        result.moved << name;
    }
    return result;
}

} // namespace velmo
