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

} // namespace

SettingsStore::SettingsStore(const QString& directory)
    : m_directory(QDir::cleanPath(directory))
{
    QDir().mkpath(m_directory);
    // A save killed between making its temporary file and renaming it leaves the file behind.
    removeSaveTempFiles(m_directory);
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

QString SettingsStore::save(File& file)
{
    if (!file.unusable.isEmpty())
        return file.unusable;
    return replaceRecordFile(fileName(file.app), QByteArray::fromStdString(file.doc.text()));
}

bool SettingsStore::unsaved() const
{
    for (const File& file : m_files)
        if (file.dirty && file.unusable.isEmpty())
            return true;
    return false;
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
