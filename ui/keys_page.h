// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

namespace velmo {

// The KEYS page of the paytable window: every key of the table and what it does, drawn from the
// table's own list of keys in the paytable's style on a picture of its size.
QImage keysPicture(qreal devicePixelRatio = 1.0);

} // namespace velmo
