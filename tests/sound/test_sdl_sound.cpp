// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real sound layer on SDL's dummy driver: what the mixer plays, and the sequencer commands.

#include "assets/sound/sdl_sound.h"
#include "assets/sound/sound_resources.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include <atomic>
#include <filesystem>
#include <memory>
#include <vector>

using velmo::SdlSound;
using velmo::SoundId;

namespace {
int clipsPlaying() { return Mix_Playing(-1); }

std::string openCommand(const std::string& path) { return "open " + path + " type sequencer alias cancancan"; }

std::unique_ptr<SdlSound> boundSound(const QString& base,
                                     std::vector<std::filesystem::path> fonts = SdlSound::defaultSoundFonts())
{
    auto sound = std::make_unique<SdlSound>(base.toStdString(), std::move(fonts));
    sound->waitForMixer();
    return sound;
}
} // namespace

class TestSdlSound : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void loadsTheStartupClipsOnly();
    void newRequestCutsOffClipInProgress();
    void repeatingClipPlaysPastItsLengthUntilStopped();
    void clipNotLoadedIsSilent();
    void exitLetsTheLastClipFinish();
    void soundOffClosesTheDevice();
    void tuneFollowsSequencerCommands();
    void tuneOpensFromPathWithBlanks();
    void commandsFailWithoutEffect_data();
    void commandsFailWithoutEffect();
    void missingSoundFontSaysSoOnce();
    void requestsBeforeTheMixerAreDoneOnceBound_data();
    void requestsBeforeTheMixerAreDoneOnceBound();

private:
    std::unique_ptr<QTemporaryDir> m_base;
    std::unique_ptr<SdlSound> m_sound;
};

void TestSdlSound::init()
{
    m_base = std::make_unique<QTemporaryDir>();
    QVERIFY(m_base->isValid());
    m_sound = boundSound(m_base->path());
    m_sound->setSoundOn(true);
    QVERIFY(m_sound->isDeviceOpen());
    m_sound->loadClips();
}

void TestSdlSound::cleanup()
{
    m_sound.reset();
    m_base.reset();
}

// Each clip the table reads at start-up has a buffer; the two unused ones have none. A clip is
// decoded for the device only when first played.
void TestSdlSound::loadsTheStartupClipsOnly()
{
    for (SoundId id : velmo::kStartupClips) {
        QVERIFY2(m_sound->isLoaded(id), velmo::resourceName(id).c_str());
        QVERIFY2(!m_sound->isDecoded(id), velmo::resourceName(id).c_str());
    }
    QVERIFY(!m_sound->isLoaded(SoundId{101}));
    QVERIFY(!m_sound->isLoaded(SoundId{131}));
    m_sound->playSound(SoundId{125});
    QVERIFY(m_sound->isDecoded(SoundId{125}));
    QCOMPARE(clipsPlaying(), 1);
}

// One clip at a time: the short click replaces the long fanfare, so nothing sounds once the
// click is over.
void TestSdlSound::newRequestCutsOffClipInProgress()
{
    m_sound->playSound(SoundId{125}); // 5.9 s
    QCOMPARE(clipsPlaying(), 1);
    QTest::qWait(100);
    QCOMPARE(clipsPlaying(), 1);
    m_sound->playSound(SoundId{130}); // 0.1 s
    QCOMPARE(clipsPlaying(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(clipsPlaying(), 0, 1000);
}

void TestSdlSound::repeatingClipPlaysPastItsLengthUntilStopped()
{
    m_sound->playSoundRepeating(SoundId{130});
    QTest::qWait(600);
    QCOMPARE(clipsPlaying(), 1);
    m_sound->stopSound();
    QCOMPARE(clipsPlaying(), 0);

    // The next request ends the repetition as well.
    m_sound->playSoundRepeating(SoundId{130});
    m_sound->playSound(SoundId{128});
    QTRY_COMPARE_WITH_TIMEOUT(clipsPlaying(), 0, 1000);
}

// Playing an empty buffer makes no sound, and like any request it ends the clip in progress.
void TestSdlSound::clipNotLoadedIsSilent()
{
    m_sound->playSound(SoundId{125});
    QCOMPARE(clipsPlaying(), 1);
    m_sound->playSound(SoundId{131});
    QCOMPARE(clipsPlaying(), 0);
}

// The exit click is heard whole: closing the sound layer lets the clip in progress play out.
void TestSdlSound::exitLetsTheLastClipFinish()
{
    m_sound->playSound(SoundId{130});
    const Mix_Chunk* click = Mix_GetChunk(0);
    QVERIFY(click);
    const Uint32 clipBytes = click->alen;
    static std::atomic<Uint32> mixed;
    mixed = 0;
    const auto count = [](int, void*, int len, void*) { mixed += Uint32(len); };
    QVERIFY(Mix_RegisterEffect(0, count, nullptr, nullptr) != 0);
    m_sound.reset();
    QVERIFY2(mixed >= clipBytes, qPrintable(QStringLiteral("%1 of %2 bytes").arg(mixed).arg(clipBytes)));
}

// Sound off closes the device; the tune, which plays whatever the setting, holds it open until
// it closes. A clip asked for meanwhile (the exit click) opens it again, as does sound on.
void TestSdlSound::soundOffClosesTheDevice()
{
    m_sound->setSoundOn(false);
    QVERIFY(!m_sound->isDeviceOpen());
    m_sound->setSoundOn(true);
    QVERIFY(m_sound->isDeviceOpen());

    m_sound->writeMusicFile();
    QVERIFY(m_sound->musicCommand(openCommand(m_sound->musicFilePath())));
    QVERIFY(m_sound->musicCommand("play cancancan "));
    m_sound->setSoundOn(false);
    QVERIFY(m_sound->isDeviceOpen());
    QVERIFY(Mix_PlayingMusic());
    QVERIFY(m_sound->musicCommand("close cancancan"));
    QVERIFY(!m_sound->isDeviceOpen());

    m_sound->playSound(SoundId{130});
    QVERIFY(m_sound->isDeviceOpen());
    QCOMPARE(clipsPlaying(), 1);
}

// The free-spin series sends open and play on every tick; only the first of each changes
// anything, and close stops the tune and lets it be opened again.
void TestSdlSound::tuneFollowsSequencerCommands()
{
    m_sound->writeMusicFile();
    const std::string open = openCommand(m_sound->musicFilePath());
    QVERIFY(!m_sound->musicCommand("play cancancan "));

    QVERIFY(m_sound->musicCommand(open));
    QVERIFY(m_sound->isMusicOpen());
    QVERIFY(!Mix_PlayingMusic());
    QVERIFY(m_sound->musicCommand("play cancancan "));
    QVERIFY(Mix_PlayingMusic());
    QTest::qWait(300);

    QVERIFY(!m_sound->musicCommand(open));
    QVERIFY(m_sound->isMusicOpen());
    QVERIFY(Mix_PlayingMusic());
    QVERIFY(m_sound->musicCommand("play cancancan "));
    QVERIFY(Mix_PlayingMusic());

    QVERIFY(m_sound->musicCommand("close cancancan"));
    QVERIFY(!m_sound->isMusicOpen());
    QVERIFY(!Mix_PlayingMusic());
    QVERIFY(!m_sound->musicCommand("play cancancan "));
    QVERIFY(!m_sound->musicCommand("close cancancan"));

    QVERIFY(m_sound->musicCommand(open));
    QVERIFY(m_sound->musicCommand("play cancancan "));
    QVERIFY(Mix_PlayingMusic());
}

void TestSdlSound::tuneOpensFromPathWithBlanks()
{
    const QString base = m_base->filePath(QStringLiteral("Program Data/my  slots"));
    QVERIFY(QDir().mkpath(base));
    m_sound.reset();
    m_sound = boundSound(base);
    m_sound->writeMusicFile();
    QVERIFY(m_sound->musicFilePath().find(' ') != std::string::npos);
    QVERIFY(QFile::exists(QString::fromStdString(m_sound->musicFilePath())));
    QVERIFY(m_sound->musicCommand(openCommand(m_sound->musicFilePath())));
    QVERIFY(m_sound->musicCommand("play cancancan "));
    QVERIFY(Mix_PlayingMusic());
}

void TestSdlSound::commandsFailWithoutEffect_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("missing file") << QStringLiteral("open /nonexistent/cancancan.midi type sequencer alias cancancan");
    QTest::newRow("other alias") << QStringLiteral("play other");
    QTest::newRow("close other") << QStringLiteral("close other");
    QTest::newRow("unknown verb") << QStringLiteral("pause cancancan");
    QTest::newRow("empty") << QString();
}

void TestSdlSound::commandsFailWithoutEffect()
{
    QFETCH(QString, command);
    m_sound->writeMusicFile();
    QVERIFY(m_sound->musicCommand(openCommand(m_sound->musicFilePath())));
    QVERIFY(m_sound->musicCommand("play cancancan "));

    QVERIFY(!m_sound->musicCommand(command.toStdString()));
    QVERIFY(m_sound->isMusicOpen());
    QVERIFY(Mix_PlayingMusic());
}

// Without a soundfont the game still opens its sound and plays its clips; the tune is
// silent, and stderr carries one line that names the missing soundfont.
void TestSdlSound::missingSoundFontSaysSoOnce()
{
    m_sound.reset();
    const QString log = m_base->filePath(QStringLiteral("stderr.txt"));
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int file = ::open(log.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(file, STDERR_FILENO);
    ::close(file);
    m_sound = boundSound(m_base->path(), {"/nonexistent/velmo-gm.sf2"});
    m_sound->loadClips();
    m_sound->writeMusicFile();
    if (m_sound->musicCommand(openCommand(m_sound->musicFilePath())))
        m_sound->musicCommand("play cancancan ");
    m_sound->playSound(SoundId{130});
    const bool clipPlays = clipsPlaying() == 1;
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);

    QVERIFY(m_sound->isDeviceOpen());
    QVERIFY(clipPlays);
    if (Mix_GetSoundFonts())
        QSKIP("the mixer found a soundfont of its own on this machine");
    QFile written(log);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = written.readAll().split('\n');
    QCOMPARE(lines.size(), 2);   // one line and its end
    QVERIFY2(lines.at(0).startsWith("velmo: no General MIDI soundfont (/nonexistent/velmo-gm.sf2)"), lines.at(0));
    QVERIFY(!Mix_PlayingMusic());
}

// The table binds the mixer after its first paint. What it asked for before is done once the
// mixer is bound, as it stands then: sound on or off, the tune of a resumed free-spin series,
// the clip asked for last; a clip stopped or a tune closed meanwhile stays silent.
void TestSdlSound::requestsBeforeTheMixerAreDoneOnceBound_data()
{
    QTest::addColumn<bool>("takenBack");
    QTest::newRow("asked for") << false;
    QTest::newRow("taken back") << true;
}

void TestSdlSound::requestsBeforeTheMixerAreDoneOnceBound()
{
    QFETCH(bool, takenBack);
    m_sound.reset();
    m_sound = std::make_unique<SdlSound>(m_base->path().toStdString());
    m_sound->loadClips();
    m_sound->writeMusicFile();
    m_sound->setSoundOn(true);
    QVERIFY(m_sound->musicCommand(openCommand(m_sound->musicFilePath())));
    QVERIFY(!m_sound->musicCommand(openCommand(m_sound->musicFilePath())));
    QVERIFY(!m_sound->musicCommand("play other"));
    QVERIFY(m_sound->musicCommand("play cancancan "));
    m_sound->playSound(SoundId{125});
    m_sound->playSound(SoundId{128});
    if (takenBack) {
        m_sound->setSoundOn(false);
        QVERIFY(m_sound->musicCommand("close cancancan"));
        m_sound->stopSound();
    }
    QVERIFY(!m_sound->isDeviceOpen());

    // The event loop hears of the binding's end; the exit waits for it.
    m_sound->bindMixer();
    if (takenBack)
        m_sound->waitForMixer();
    else
        QTRY_VERIFY(m_sound->isDeviceOpen());
    QCOMPARE(m_sound->isDeviceOpen(), !takenBack);
    QCOMPARE(m_sound->isMusicOpen(), !takenBack);
    QCOMPARE(m_sound->isDecoded(SoundId{128}), !takenBack);
    QVERIFY(!m_sound->isDecoded(SoundId{125}));   // cut off before it was heard
    if (!takenBack) {
        QVERIFY(Mix_PlayingMusic());
        QCOMPARE(clipsPlaying(), 1);
    }
}

VELMO_TEST_CLASS(TestSdlSound, Core)
#include "test_sdl_sound.moc"
