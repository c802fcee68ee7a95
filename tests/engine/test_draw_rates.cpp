// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every random decision of a draw comes up at its designed rate: each reel's 22 stops at 1 in 22
// and the logo's coin at 1 in 2. Seeded, so the counts replay; the tolerance of five standard
// deviations still lets a different fair generator pass, while a stop never drawn or a coin of
// 1 in 4 lands tens of deviations away.
#include "engine/draw.h"
#include "tests/support/rate_check.h"
#include "tests/support/test_main.h"

#include <QTest>

using namespace velmo;
using namespace velmo::testing;

class TestDrawRates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stopsAndLogoCoin()
    {
        SteppingClock clock;
        RandomSource rng(clock, 31337);
        constexpr int kGames = 44000;
        int stops[kReelCount + 1][kStopCount + 1] = {};
        int coin[3] = {};
        MachineState s;
        for (int game = 0; game < kGames; ++game) {
            resetDrawResult(s);
            for (int reel = 1; reel <= kReelCount; ++reel) {
                drawReel(s, rng, reel);
                const int stop = s.reelStop[reel];
                QVERIFY2(stop >= 1 && stop <= kStopCount, qPrintable(QString("reel %1 stop %2").arg(reel).arg(stop)));
                ++stops[reel][stop];
            }
            QVERIFY2(s.logoMorph == 1 || s.logoMorph == 2, qPrintable(QString("logo coin %1").arg(s.logoMorph)));
            ++coin[s.logoMorph];
        }
        for (int reel = 1; reel <= kReelCount; ++reel)
            for (int stop = 1; stop <= kStopCount; ++stop)
                if (!nearRate(stops[reel][stop], kGames, 1.0 / 22, QString("reel %1 stop %2").arg(reel).arg(stop)))
                    return;
        nearRate(coin[1], kGames, 0.5, "logo turning into a poster");
    }
};

VELMO_TEST_CLASS(TestDrawRates, None)
#include "test_draw_rates.moc"
