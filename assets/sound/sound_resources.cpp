// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/sound/sound_resources.h"

namespace velmo {

QString clipFolder() { return QStringLiteral(":/sounds"); }

QString clipResourcePath(SoundId id)
{
    return clipFolder() + u'/' + QString::fromStdString(resourceName(id));
}

QString musicResourcePath() { return clipFolder() + QStringLiteral("/cancancan.midi"); }

} // namespace velmo
