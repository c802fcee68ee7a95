// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/sound/sound_resources.h"

namespace velmo {

QString clipResourcePath(SoundId id)
{
    return QStringLiteral(":/sounds/") + QString::fromStdString(resourceName(id));
}

QString musicResourcePath() { return QStringLiteral(":/sounds/cancancan.midi"); }

} // namespace velmo
