// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The scratch file of the tune, and how the sequencer strings are taken apart.

#include "assets/sound/music_command.h"
#include "assets/sound/music_scratch.h"
#include "assets/sound/sdl_sound.h"
#include "assets/sound/sound_resources.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using velmo::MusicCommand;
using velmo::MusicScratch;

// This registers the Verb enum with Qt's meta-type system, which addColumn and QFETCH need for a
// column of that type.
Q_DECLARE_METATYPE(MusicCommand::Verb)

namespace {
// It returns an empty array when the file cannot be opened, so a missing file and an empty one
// read the same.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// It is true only when the file opened and every byte went out in the single write call.
bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// lstat looks at the name itself rather than what it points to, so this tells a link apart from
// the file it leads to.
bool isSymlink(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}
} // namespace

class TestMusicScratch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void parsesSequencerCommands_data();
    void parsesSequencerCommands();
    void writesEmbeddedTuneIntoPrivateDirectoryAndRemovesIt();
    void writeReplacesEarlierFile();
    void symlinkAtFilePlaceIsNeitherFollowedNorRemoved();
    void symlinkAtDirectoryPlaceIsNotFollowed();
    void hardLinkAtFilePlaceIsNotWritten();
    void removeKeepsDirectoryThatHoldsOtherFiles();
    void defaultBaseTrustsOnlyPrivateRuntimeDirectory();

private:
    // init() runs before each test function and replaces this, so every test starts on a fresh,
    // empty base that goes away with the QTemporaryDir.
    std::unique_ptr<QTemporaryDir> m_base;
    QString m_dir;
    QString m_file;
};

void TestMusicScratch::init()
{
    m_base = std::make_unique<QTemporaryDir>();
    QVERIFY(m_base->isValid());
    // These are the directory and file the scratch code is expected to use under the base; several
    // tests plant links at these places before the code runs.
    m_dir = m_base->filePath(QStringLiteral("tarvio-video-slots"));
    m_file = m_dir + QStringLiteral("/cancancan.midi");
}

void TestMusicScratch::parsesSequencerCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<MusicCommand::Verb>("verb");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("alias");
    using V = MusicCommand::Verb;
    QTest::newRow("open") << "open /run/user/1/tarvio-video-slots/cancancan.midi type sequencer alias cancancan"
                          << V::Open << "/run/user/1/tarvio-video-slots/cancancan.midi" << "cancancan";
    // Blanks, and even the word type, may sit inside the path; only the trailing "type sequencer
    // alias" part ends it.
    QTest::newRow("open, blanks in path") << "open /home/a b/.cache/x type y/cancancan.midi type sequencer alias cancancan"
                                          << V::Open << "/home/a b/.cache/x type y/cancancan.midi" << "cancancan";
    // Keywords match in any case, and the alias comes back lower-cased.
    QTest::newRow("open, any case") << "OPEN /tmp/t.midi Type Sequencer Alias CanCanCan" << V::Open << "/tmp/t.midi"
                                    << "cancancan";
    // An open that lacks either its path or its alias part is parsed as Unknown.
    QTest::newRow("open without alias") << "open /tmp/t.midi" << V::Unknown << "" << "";
    QTest::newRow("open without path") << "open type sequencer alias cancancan" << V::Unknown << "" << "";
    // play and close take exactly one word: an extra word or none makes the command Unknown, while
    // a trailing blank is ignored.
    QTest::newRow("play, trailing blank") << "play cancancan " << V::Play << "" << "cancancan";
    QTest::newRow("play two words") << "play cancancan from 0" << V::Unknown << "" << "";
    QTest::newRow("close") << "close cancancan" << V::Close << "" << "cancancan";
    QTest::newRow("close nothing") << "close " << V::Unknown << "" << "";
    QTest::newRow("other") << "stop cancancan" << V::Unknown << "" << "";
}

void TestMusicScratch::parsesSequencerCommands()
{
    QFETCH(QString, command);
    QFETCH(MusicCommand::Verb, verb);
    QFETCH(QString, path);
    QFETCH(QString, alias);
    const MusicCommand c = velmo::parseMusicCommand(command.toStdString());
    QCOMPARE(c.verb, verb);
    // Unknown rows leave path and alias unchecked, so their empty columns assert nothing.
    if (verb == MusicCommand::Verb::Unknown)
        return;
    QCOMPARE(QString::fromStdString(c.path), path);
    QCOMPARE(QString::fromStdString(c.alias), alias);
}

void TestMusicScratch::writesEmbeddedTuneIntoPrivateDirectoryAndRemovesIt()
{
    velmo::SdlSound sound(m_base->path().toStdString());
    // The file path is derived from the base given to SdlSound, so the fixture's m_file has to
    // match it.
    QCOMPARE(QString::fromStdString(sound.musicFilePath()), m_file);
    sound.writeMusicFile();

    QFile embedded(velmo::musicResourcePath());
    QVERIFY(embedded.open(QIODevice::ReadOnly));
    QCOMPARE(readAll(m_file), embedded.readAll());
    // The directory the sound code created must have mode 0700, private to its owner.
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(m_dir).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, mode_t(0700));

    // Removing the tune also removes its directory here, because nothing else is in it; compare
    // removeKeepsDirectoryThatHoldsOtherFiles.
    sound.removeMusicFile();
    QVERIFY(!QFileInfo::exists(m_file));
    QVERIFY(!QFileInfo::exists(m_dir));
}

void TestMusicScratch::writeReplacesEarlierFile()
{
    const MusicScratch scratch(m_base->path().toStdString());
    // The second, shorter write must truncate: a file still 5000 bytes long with MThd at its start
    // would fail the comparison.
    QVERIFY(scratch.write(std::string(5000, 'x')));
    QVERIFY(scratch.write("MThd"));
    QCOMPARE(readAll(m_file), QByteArray("MThd"));
}

void TestMusicScratch::symlinkAtFilePlaceIsNeitherFollowedNorRemoved()
{
    const QString target = m_base->filePath(QStringLiteral("precious"));
    QVERIFY(writeAll(target, "keep me"));
    QVERIFY(QDir().mkpath(m_dir));
    // m_file is now a symbolic link to a file outside the scratch directory.
    QVERIFY(QFile::link(target, m_file));

    const MusicScratch scratch(m_base->path().toStdString());
    // Both write and remove report false, and neither the link nor its target is touched.
    QVERIFY(!scratch.write("MThd"));
    QCOMPARE(readAll(target), QByteArray("keep me"));
    QVERIFY(!scratch.remove());
    QVERIFY(isSymlink(m_file));
    QCOMPARE(readAll(target), QByteArray("keep me"));
}

// A second name of another file of the player's in the scratch file's place: writing the tune
// through it would overwrite that file.
void TestMusicScratch::hardLinkAtFilePlaceIsNotWritten()
{
    const QString target = m_base->filePath(QStringLiteral("precious"));
    QVERIFY(writeAll(target, "keep me"));
    QVERIFY(QDir().mkpath(m_dir));
    // QFile only makes symbolic links, so link(2) is called directly, and both names now share one
    // inode.
    QCOMPARE(::link(QFile::encodeName(target).constData(), QFile::encodeName(m_file).constData()), 0);

    const MusicScratch scratch(m_base->path().toStdString());
    QVERIFY(!scratch.write("MThd"));
    QCOMPARE(readAll(target), QByteArray("keep me"));
}

void TestMusicScratch::symlinkAtDirectoryPlaceIsNotFollowed()
{
    const QString elsewhere = m_base->filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(writeAll(elsewhere + QStringLiteral("/cancancan.midi"), "theirs"));
    // The scratch directory's own name is a link to another directory that already holds a file
    // named like the tune.
    QVERIFY(QFile::link(elsewhere, m_dir));

    const MusicScratch scratch(m_base->path().toStdString());
    QVERIFY(!scratch.write("MThd"));
    QVERIFY(!scratch.remove());
    QCOMPARE(readAll(elsewhere + QStringLiteral("/cancancan.midi")), QByteArray("theirs"));
    QVERIFY(isSymlink(m_dir));
}

void TestMusicScratch::removeKeepsDirectoryThatHoldsOtherFiles()
{
    const MusicScratch scratch(m_base->path().toStdString());
    QVERIFY(scratch.write("MThd"));
    QVERIFY(writeAll(m_dir + QStringLiteral("/notes.txt"), "mine"));
    // remove succeeds for the tune but keeps the directory, since another file is still in it.
    QVERIFY(scratch.remove());
    QVERIFY(!QFileInfo::exists(m_file));
    QCOMPARE(readAll(m_dir + QStringLiteral("/notes.txt")), QByteArray("mine"));
}

void TestMusicScratch::defaultBaseTrustsOnlyPrivateRuntimeDirectory()
{
    const QString runtime = m_base->filePath(QStringLiteral("runtime"));
    const QString cache = m_base->filePath(QStringLiteral("cache"));
    QVERIFY(QDir().mkpath(runtime));
    // qgetenv also gives an empty array for an unset variable, so the restore below unsets either
    // variable that was empty.
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));

    ::chmod(QFile::encodeName(runtime).constData(), 0700);
    // A runtime directory of mode 0700 is taken as the base; once made world-writable it is passed
    // over for XDG_CACHE_HOME, just as when it is unset.
    const QString privateBase = QString::fromStdString(MusicScratch::defaultBase().string());
    ::chmod(QFile::encodeName(runtime).constData(), 0777);
    const QString sharedBase = QString::fromStdString(MusicScratch::defaultBase().string());
    qunsetenv("XDG_RUNTIME_DIR");
    const QString unsetBase = QString::fromStdString(MusicScratch::defaultBase().string());

    qputenv("XDG_RUNTIME_DIR", oldRuntime);
    qputenv("XDG_CACHE_HOME", oldCache);
    if (oldRuntime.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    if (oldCache.isEmpty())
        qunsetenv("XDG_CACHE_HOME");
    // The comparisons come only after the environment is restored, since a failing QCOMPARE
    // returns from the test and would leave the variables changed for later tests.
    QCOMPARE(privateBase, runtime);
    QCOMPARE(sharedBase, cache);
    QCOMPARE(unsetBase, cache);
}

VELMO_TEST_CLASS(TestMusicScratch, Core)
#include "test_music_scratch.moc"
