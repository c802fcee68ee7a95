// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real table on SDL's disk audio driver: what the player hears is what lands in the file.
#include "tests/support/scratch_table.h"
#include "tests/support/table_clicks.h"
#include "ui/table_program.h"
#include "tests/support/test_main.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdint>
#include <cstring>
#include <memory>

class CoinHeardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Before the table opens the device: SDL reads these when it starts its audio.
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(output()));
    }

    // A press of the coins button is heard: its click reaches the sound device, not cut off by
    // a stop request the moment it starts.
    void creditInsertIsHeard()
    {
        auto program = velmo::testing::openScratchTable(m_dir);
        program->state().soundonoff = -1;
        const qint64 before = QFile(output()).size();

        velmo::testing::press(*program, "coinsin");
        QCOMPARE(program->state().bank, 5000);
        // The disk driver writes at the pace of a real device; the click lasts 0.1 s.
        QTest::qWait(500);
        program.reset();

        QFile file(output());
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(output()));
        QVERIFY(file.seek(before));
        const QByteArray after = file.readAll();
        QVERIFY2(after.size() > 44100, qPrintable(QString::number(after.size())));
        // Signed 16-bit samples: silence is all zero.
        std::int64_t loud = 0;
        for (qsizetype i = 0; i + 1 < after.size(); i += 2) {
            std::int16_t sample;
            std::memcpy(&sample, after.constData() + i, 2);
            if (sample > 256 || sample < -256)
                ++loud;
        }
        QVERIFY2(loud > 1000, qPrintable(QStringLiteral("%1 loud samples").arg(loud)));
    }

private:
    QString output() const { return m_dir.filePath(QStringLiteral("heard.raw")); }

    QTemporaryDir m_dir;
};

VELMO_TEST_CLASS(CoinHeardTest, Gui)
#include "test_coin_heard.moc"
