// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Randomized sessions at the table: every input at random moments, thousands of games, and the
// credit audited after every one of them. A failure names its seed; VELMO_SESSION_SEED=<seed>
// replays that session alone (the session_soak tool plays many more).
#include "tests/support/table_session.h"
#include "tests/support/test_main.h"

#include <QTest>

#include <cstdlib>

using namespace velmo::testing;

class TestSession : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The credit stays exact, no counter leaves its range and a spin is always possible again.
    void randomSessionsKeepTheCredit_data()
    {
        QTest::addColumn<quint64>("seed");
        if (const char* replay = std::getenv("VELMO_SESSION_SEED")) {
            QTest::newRow(replay) << quint64(std::strtoull(replay, nullptr, 10));
            return;
        }
        for (quint64 seed = 1; seed <= 8; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
    void randomSessionsKeepTheCredit()
    {
        QFETCH(quint64, seed);
        TableSession session(seed);
        const std::string fault = session.play(500);
        QVERIFY2(fault.empty(), fault.c_str());
        QVERIFY(session.gamesSeen() >= 500);
    }
};

VELMO_TEST_CLASS(TestSession, None)
#include "test_session.moc"
