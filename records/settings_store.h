// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "records/ini_document.h"
#include "engine/ports.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

namespace velmo {

// The game's persistent store: one INI file per application ("halvekslot.ini", "allslot.ini")
// in one folder, read and written whole. Writes are held until flush(); each file that changed
// is then written to a temporary file beside it, flushed to the disk and renamed over the old
// one, so a save cut short leaves the previous file. Nothing here waits on a lock.
//
// A file that is not a regular file, or that cannot be read, is never opened and never
// replaced: its values read as absent and saves report it. A save that fails keeps its writes
// for the next save; problem() says why until a save succeeds.
// Only one copy of the game may use a folder at a time (InstanceLock).
class SettingsStore final : public Store {
public:
    explicit SettingsStore(const QString& directory = defaultDirectory());
    ~SettingsStore() override;

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The user's configuration directory with a folder "velmo" (~/.config/velmo on Linux), or
    // the folder the command line chose with useDirectory().
    static QString defaultDirectory();
    static void useDirectory(const QString& directory);

    QString directory() const { return m_directory; }
    QString fileName(std::string_view app) const;

    std::string read(std::string_view app, std::string_view section, std::string_view key) override;
    void write(std::string_view app, std::string_view section, std::string_view key,
               std::string_view value) override;
    void flush() override;
    // Copies the file as it was read to "<name>.damaged-<date and time>" once, before a save
    // replaces it.
    void keepAside(std::string_view app) override;

    // Writes made that no save has put on the disk yet (a save was refused).
    bool unsaved() const;
    // What keeps the player's records from being read or saved, for the player to read; empty
    // when the last save succeeded and every file could be read.
    QString problem() const;
    // What was found damaged and where the file as found was kept; stays for the session.
    QStringList damage() const { return m_damage; }
    // Told whenever problem() changes.
    std::function<void()> onProblemChanged;
    // Runs after each file of a save has replaced the old one, with its application's name: a
    // test stops the copy there to kill it between the two files of one save.
    std::function<void(std::string_view app)> afterReplacing;

private:
    struct File {
        std::string app;
        IniDocument doc;
        QString unusable;   // why the file is neither read nor replaced
        bool dirty = false;
        QByteArray found;   // the bytes read, kept aside when the file proves damaged
        bool keptAside = false;
    };
    File& fileFor(std::string_view app);
    QString save(File& file);
    void setSaveProblem(const QString& problem);

    QString m_directory;
    // By application, in the order first used: the player's record comes before the meters, so
    // a crash between the two files' saves never takes back credit already won.
    std::vector<File> m_files;
    QString m_saveProblem;
    QStringList m_damage;
};

} // namespace velmo
