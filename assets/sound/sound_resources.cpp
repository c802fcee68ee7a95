#include "sound_resources.h"

namespace velmo {

QString clipResourcePath(SoundId id)
{
    return QStringLiteral(":/sounds/") + QString::fromStdString(resourceName(id));
}

QString musicResourcePath() { return QStringLiteral(":/sounds/cancancan.midi"); }

} // namespace velmo
