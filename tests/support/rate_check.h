// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Seeded rate checks: a count of `trials` draws at `chance` must lie within five standard
// deviations of its expectation. Wide enough that another fair generator passes, narrow enough
// that an outcome never drawn, or drawn at half or twice its rate, fails by far.

#include <QString>
#include <QTest>
#include <cmath>

namespace velmo::testing {

inline bool nearRate(int count, int trials, double chance, const QString& what)
{
    const double expected = trials * chance;
    const double sd = std::sqrt(trials * chance * (1 - chance));
    if (std::abs(count - expected) <= 5 * sd)
        return true;
    QTest::qFail(qPrintable(QString("%1: %2 in %3 draws, expected %4 +- %5")
                                .arg(what).arg(count).arg(trials).arg(expected).arg(5 * sd)),
                 __FILE__, __LINE__);
    return false;
}

} // namespace velmo::testing
