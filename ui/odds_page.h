// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/par_sheet.h"

#include <QImage>
#include <QString>

namespace velmo {

// The game's exact odds at one payout setting, lines and bet, worked out once and then kept.
const ParSheet& oddsSheet(const ParSettings& settings);

// The ODDS page of the paytable window, drawn in the paytable's style on a picture of its size.
QImage oddsPicture(const ParSheet& sheet, qreal devicePixelRatio = 1.0);

// "56.7 %"
QString percentText(double fraction);

// What a payout choice of the options window returns at the bet on the table.
QString payoutTip(const ParSheet& sheet);

} // namespace velmo
