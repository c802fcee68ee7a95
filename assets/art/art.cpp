#include "art.h"

#include "catalogue.h"
#include "reels.h"

#include <QMutex>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

// The resources live in a static library, so nothing would pull them in without this.
static void initArtResources() { Q_INIT_RESOURCE(art); }

namespace velmo::art {

namespace {

using CacheKey = std::tuple<std::string, int, qreal>;

QSize scaled(int width, int height, qreal scale)
{
    return {qRound(width * scale), qRound(height * scale)};
}

QImage transparentImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage renderSvg(const PictureRun &run, int index, qreal scale)
{
    const QString path = QStringLiteral(":/art/%1/%2.svg")
                             .arg(QString::fromUtf8(run.folder.data(), qsizetype(run.folder.size())))
                             .arg(index, 2, 10, QLatin1Char('0'));
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    QImage image = transparentImage(scaled(run.width, run.height, scale));
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), image.size()));
    return image;
}

// A reel strip is its cells' symbol pictures stacked, so it can never drift from the strip table.
QImage composeReel(const PictureRun &run, int reel, qreal scale)
{
    QImage image = transparentImage(scaled(run.width, run.height, scale));
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int cell = 1; cell <= kPictureCellCount; ++cell) {
        const int symbol = static_cast<int>(pictureCell(reel, cell));
        const int top = qRound((cell - 1) * run.width * scale);
        painter.drawImage(0, top, picture("symbols", symbol, scale));
    }
    return image;
}

QImage render(const PictureRun &run, int index, qreal scale)
{
    if (!run.folder.empty())
        return renderSvg(run, index, scale);
    const int reel = run.list.back() - '0';
    return composeReel(run, reel, scale);
}

} // namespace

int pictureCount(std::string_view list)
{
    int count = 0;
    for (const PictureRun &run : catalogue())
        if (run.list == list)
            count = std::max(count, run.last);
    return count;
}

QSize pictureSize(std::string_view list, int index)
{
    const PictureRun *run = findRun(list, index);
    return run ? QSize(run->width, run->height) : QSize();
}

QImage picture(std::string_view list, int index, qreal scale)
{
    const PictureRun *run = findRun(list, index);
    if (!run || !(scale > 0) || !std::isfinite(scale))
        return {};

    // Recursive: a reel strip asks for its symbol pictures while being composed.
    static const bool resourcesReady = (initArtResources(), true);
    Q_UNUSED(resourcesReady);
    static QRecursiveMutex mutex;
    static std::map<CacheKey, QImage> cache;
    const QMutexLocker locker(&mutex);
    const CacheKey key{std::string(list), index, scale};
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    QImage image = render(*run, index, scale);
    cache.emplace(key, image);
    return image;
}

QStringList listNames()
{
    QStringList names;
    for (const PictureRun &run : catalogue()) {
        const QString name = QString::fromUtf8(run.list.data(), qsizetype(run.list.size()));
        if (!names.contains(name))
            names << name;
    }
    return names;
}

} // namespace velmo::art
