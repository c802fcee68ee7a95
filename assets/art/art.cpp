// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/art/art.h"

#include "assets/art/catalogue.h"
#include "engine/reels.h"

#include <QMutex>
#include <QPainter>
#include <QResource>
#include <QImageReader>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <tuple>

// The resources live in a static library, so nothing would pull them in without this.
static void initArtResources() { Q_INIT_RESOURCE(art); }

namespace velmo::art {

namespace {

using CacheKey = std::tuple<std::string, int, int, int>;

QSize scaled(int width, int height, qreal scale)
{
    return {qRound(width * scale), qRound(height * scale)};
}

QString sourceName(const PictureRun &run, int index)
{
    return QStringLiteral("%1/%2")
        .arg(QString::fromUtf8(run.folder.data(), qsizetype(run.folder.size())))
        .arg(index, 2, 10, QLatin1Char('0'));
}

QString svgPath(const PictureRun &run, int index) { return QStringLiteral(":/art/%1.svg").arg(sourceName(run, index)); }

// The pack: this header, the entries, then each picture's rows, a picture at an offset that is
// a multiple of 16 from the pack's start. A picture in pieces has an entry for each piece.
struct PackHeader {
    char magic[4] = {'V', 'P', 'K', '2'};
    quint32 count = 0;
};
struct PackEntry {
    char name[24] = {};   // NUL-padded
    quint32 format = 0;
    qint32 width = 0;
    qint32 height = 0;
    quint32 bytesPerLine = 0;
    qint32 x = 0;         // the piece's place in its picture
    qint32 y = 0;
    quint64 offset = 0;
};
static_assert(sizeof(PackHeader) == 8 && sizeof(PackEntry) == 56);

bool packable(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

// The pack the build made, where it lies in the program.
const QByteArray &programPack()
{
    static const QByteArray pack = [] {
        const QResource stored(QStringLiteral(":/stored-pictures/pictures.pack"));
        if (!stored.isValid())
            return QByteArray();
        return stored.compressionAlgorithm() == QResource::NoCompression
                   ? QByteArray::fromRawData(reinterpret_cast<const char *>(stored.data()), stored.size())
                   : stored.uncompressedData();
    }();
    return pack;
}

struct ReadLog {
    QMutex mutex;
    QStringList names;
};
ReadLog &readLog()
{
    static ReadLog log;
    return log;
}

void noteRead(const QString &name)
{
    ReadLog &log = readLog();
    const QMutexLocker locker(&log.mutex);
    if (!log.names.contains(name))
        log.names << name;
}

QImage storedPicture(const PictureRun &run, int index)
{
    const QString name = sourceName(run, index);
    QImage image = fromPack(programPack(), name);
    if (!image.isNull())
        noteRead(name);
    return image;
}

// Only a picture stored in pieces: whole, it would be composed and all of it read.
std::vector<PicturePiece> storedPieces(const PictureRun &run, int index, QSize size)
{
    if (size != QSize(run.width, run.height))
        return {};
    const QString name = sourceName(run, index);
    std::vector<PicturePiece> pieces = piecesFromPack(programPack(), name);
    if (pieces.size() < 2)
        return {};
    noteRead(name);
    return pieces;
}

// A picture without a transparent pixel goes into a format without alpha, so that it is copied
// onto the device rather than blended, and nobody needs a second, converted copy of it.
QImage opaqueIfWhole(QImage image)
{
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        return image;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return image;
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

// Through Qt's image plugin for SVG, so that the SVG library is loaded only when a picture is
// first rendered: never, for a table at the usual scale, which holds every picture ready-made.
QImage renderSvg(const PictureRun &run, int index, QSize size)
{
    QImageReader reader(svgPath(run, index), "svg");
    reader.setScaledSize(size);
    QImage image = reader.read();
    if (image.isNull() || image.size() != size)
        return {};
    return opaqueIfWhole(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// A reel strip is its cells' symbol pictures stacked, so it can never drift from the strip table.
// Each cell is drawn into the whole pixel rows between its own top and the next cell's, so no
// row between two cells is left empty or half covered at a scale that splits a pixel.
template <class Cell>
void forEachStripCell(int reel, QSize size, Cell&& cell)
{
    const qreal cellHeight = qreal(size.height()) / kPictureCellCount;
    for (int n = 1; n <= kPictureCellCount; ++n) {
        const int top = qRound((n - 1) * cellHeight);
        const int bottom = qRound(n * cellHeight);
        cell(static_cast<int>(pictureCell(reel, n)), top, QSize(size.width(), bottom - top));
    }
}

int stripReel(const PictureRun &run) { return run.list.back() - '0'; }

QImage composeReel(const PictureRun &run, int index, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    for (const StripCell &cell : stripCells(run.list, index, size))
        painter.drawImage(0, cell.top, cell.picture);
    return image;
}

// The picture the build rendered, if `size` is the one it was rendered at.
QImage storedAt(const PictureRun &run, int index, QSize size)
{
    if (size != QSize(run.width, run.height))
        return {};
    QImage stored = storedPicture(run, index);
    return stored.size() == size ? stored : QImage();
}

QImage render(const PictureRun &run, int index, QSize size)
{
    if (run.folder.empty())
        return composeReel(run, index, size);
    if (QImage stored = storedAt(run, index, size); !stored.isNull())
        return stored;
    return renderSvg(run, index, size);
}

void initResources()
{
    static const bool ready = (initArtResources(), true);
    Q_UNUSED(ready);
}

// Rendered pictures by list, index and size; a picture being rendered on another thread is in
// here already, and whoever asks for it waits for that one rendering.
struct Cache {
    QMutex mutex;
    std::map<CacheKey, std::shared_future<QImage>> pictures;
};
Cache &cache()
{
    static Cache c;
    return c;
}

// Enters the picture as being rendered, unless it is there already.
std::shared_ptr<std::promise<QImage>> claim(const CacheKey &key, std::shared_future<QImage> &entry)
{
    Cache &c = cache();
    const QMutexLocker locker(&c.mutex);
    if (auto it = c.pictures.find(key); it != c.pictures.end()) {
        entry = it->second;
        return nullptr;
    }
    auto promise = std::make_shared<std::promise<QImage>>();
    entry = promise->get_future().share();
    c.pictures.emplace(key, entry);
    return promise;
}

void prefetchSized(const PictureRun &run, int index, QSize size)
{
    if (size.isEmpty())
        return;
    if (run.folder.empty()) {
        forEachStripCell(stripReel(run), size, [](int symbol, int, QSize cellSize) {
            if (const PictureRun *cell = findRun("symbols", symbol))
                prefetchSized(*cell, symbol, cellSize);
        });
        return;
    }
    // Drawn piece by piece where it lies: nothing to render or compose.
    if (piecesFromPack(programPack(), sourceName(run, index)).size() > 1 && size == QSize(run.width, run.height))
        return;
    std::shared_future<QImage> entry;
    auto promise = claim({std::string(run.list), index, size.width(), size.height()}, entry);
    if (!promise)
        return;
    // A ready-made picture is only looked up: no thread is started for it.
    if (QImage stored = storedAt(run, index, size); !stored.isNull())
        promise->set_value(std::move(stored));
    else
        QThreadPool::globalInstance()->start([promise, &run, index, size] { promise->set_value(render(run, index, size)); });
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

QSize pictureSize(std::string_view list, int index, qreal scale)
{
    const PictureRun *run = findRun(list, index);
    if (!run || !(scale > 0) || !std::isfinite(scale))
        return {};
    return scaled(run->width, run->height, scale);
}

QImage picture(std::string_view list, int index, qreal scale)
{
    const QSize size = pictureSize(list, index, scale);
    return size.isValid() ? picture(list, index, size) : QImage();
}

bool isStrip(std::string_view list)
{
    const PictureRun *run = findRun(list, 1);
    return run && run->folder.empty();
}

std::vector<StripCell> stripCells(std::string_view list, int index, QSize size, int firstRow, int endRow)
{
    const PictureRun *run = findRun(list, index);
    std::vector<StripCell> cells;
    if (!run || !run->folder.empty() || size.isEmpty())
        return cells;
    forEachStripCell(stripReel(*run), size, [&](int symbol, int top, QSize cellSize) {
        if (top < endRow && top + cellSize.height() > firstRow)
            cells.push_back({top, picture("symbols", symbol, cellSize)});
    });
    return cells;
}

QImage picture(std::string_view list, int index, QSize size)
{
    const PictureRun *run = findRun(list, index);
    if (!run || size.isEmpty())
        return {};

    initResources();
    // A reel strip is the largest picture by far, and the table draws it cell by cell: composed
    // anew each time, it is held only by whoever asked for it.
    if (run->folder.empty())
        return render(*run, index, size);
    std::shared_future<QImage> entry;
    if (auto promise = claim({std::string(list), index, size.width(), size.height()}, entry))
        promise->set_value(render(*run, index, size));
    return entry.get();
}

std::vector<PicturePiece> pictureInPieces(std::string_view list, int index, qreal scale)
{
    const PictureRun *run = findRun(list, index);
    const QSize size = pictureSize(list, index, scale);
    if (!run || !size.isValid())
        return {};
    initResources();
    if (!run->folder.empty())
        if (std::vector<PicturePiece> pieces = storedPieces(*run, index, size); !pieces.empty())
            return pieces;
    QImage whole = picture(list, index, size);
    if (whole.isNull())
        return {};
    return {{QPoint(0, 0), std::move(whole)}};
}

void prefetch(std::string_view list, int index, qreal scale)
{
    const PictureRun *run = findRun(list, index);
    if (!run || !(scale > 0) || !std::isfinite(scale))
        return;
    initResources();
    prefetchSized(*run, index, scaled(run->width, run->height, scale));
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

QImage renderFromSource(std::string_view list, int index, QSize size)
{
    const PictureRun *run = findRun(list, index);
    if (!run || run->folder.empty() || size.isEmpty())
        return {};
    initResources();
    return renderSvg(*run, index, size);
}

QString storedName(std::string_view list, int index)
{
    const PictureRun *run = findRun(list, index);
    return run && !run->folder.empty() ? sourceName(*run, index) : QString();
}

QImage readyMade(std::string_view list, int index)
{
    const PictureRun *run = findRun(list, index);
    return run && !run->folder.empty() ? storedPicture(*run, index) : QImage();
}

QStringList readyMadeRead()
{
    ReadLog &log = readLog();
    const QMutexLocker locker(&log.mutex);
    return log.names;
}

QByteArray packPictures(const std::vector<PackedPicture> &pictures)
{
    PackHeader header;
    header.count = quint32(pictures.size());
    QByteArray index(reinterpret_cast<const char *>(&header), sizeof header);
    QByteArray rows;
    const auto start = [&] { return qsizetype(sizeof header + pictures.size() * sizeof(PackEntry)); };
    for (const PackedPicture &picture : pictures) {
        const QByteArray name = picture.name.toUtf8();
        const QImage &image = picture.image;
        PackEntry entry;
        if (!packable(image.format()) || name.isEmpty() || name.size() >= qsizetype(sizeof entry.name))
            return {};
        std::memcpy(entry.name, name.constData(), size_t(name.size()));
        entry.format = quint32(image.format());
        entry.width = image.width();
        entry.height = image.height();
        entry.bytesPerLine = quint32(image.width()) * 4;
        entry.x = picture.at.x();
        entry.y = picture.at.y();
        rows.append((16 - (start() + rows.size()) % 16) % 16, '\0');
        entry.offset = quint64(start() + rows.size());
        for (int y = 0; y < image.height(); ++y)
            rows.append(reinterpret_cast<const char *>(image.constScanLine(y)), entry.bytesPerLine);
        index.append(reinterpret_cast<const char *>(&entry), sizeof entry);
    }
    return index + rows;
}

std::vector<PicturePiece> piecesFromPack(const QByteArray &pack, QStringView name)
{
    PackHeader header;
    if (pack.size() < qsizetype(sizeof header))
        return {};
    std::memcpy(&header, pack.constData(), sizeof header);
    if (std::memcmp(header.magic, PackHeader().magic, sizeof header.magic) != 0 ||
        header.count > quint64(pack.size() - qsizetype(sizeof header)) / sizeof(PackEntry))
        return {};
    const QByteArray wanted = name.toUtf8();
    if (wanted.size() >= qsizetype(sizeof PackEntry().name))
        return {};
    constexpr qint32 kLongestSide = 1 << 15;
    std::vector<PicturePiece> pieces;
    for (quint32 i = 0; i < header.count; ++i) {
        PackEntry entry;
        std::memcpy(&entry, pack.constData() + sizeof header + i * sizeof entry, sizeof entry);
        if (std::strncmp(entry.name, wanted.constData(), sizeof entry.name) != 0)
            continue;
        const auto format = QImage::Format(entry.format);
        if (!packable(format) || (!pieces.empty() && format != pieces.front().image.format()) || entry.width <= 0 ||
            entry.height <= 0 || entry.x < 0 || entry.y < 0 || entry.width > kLongestSide - entry.x ||
            entry.height > kLongestSide - entry.y || entry.bytesPerLine != quint32(entry.width) * 4 ||
            entry.offset % 16 != 0 || entry.offset > quint64(pack.size()) ||
            quint64(entry.bytesPerLine) * quint64(entry.height) > quint64(pack.size()) - entry.offset)
            return {};
        // The image reads the packed rows in place; drawing on it makes it a copy of its own.
        auto *held = new QByteArray(pack);
        pieces.push_back({QPoint(entry.x, entry.y),
                          QImage(reinterpret_cast<const uchar *>(held->constData()) + entry.offset, entry.width,
                                 entry.height, qsizetype(entry.bytesPerLine), format,
                                 [](void *info) { delete static_cast<QByteArray *>(info); }, held)});
    }
    return pieces;
}

QImage fromPack(const QByteArray &pack, QStringView name)
{
    std::vector<PicturePiece> pieces = piecesFromPack(pack, name);
    if (pieces.size() == 1 && pieces.front().at.isNull())
        return std::move(pieces.front().image);
    if (pieces.empty())
        return {};
    QRect whole;
    for (const PicturePiece &piece : pieces)
        whole |= QRect(piece.at, piece.image.size());
    QImage image(whole.bottomRight().x() + 1, whole.bottomRight().y() + 1, pieces.front().image.format());
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const PicturePiece &piece : pieces)
        painter.drawImage(piece.at, piece.image);
    return image;
}

CutPicture cutApart(const QImage &picture, const std::vector<QRect> &apart)
{
    std::vector<QRect> holes;
    std::vector<int> rows = {0, picture.height()};
    for (const QRect &rect : apart)
        if (const QRect hole = rect & picture.rect(); !hole.isEmpty()) {
            holes.push_back(hole);
            rows.insert(rows.end(), {hole.top(), hole.bottom() + 1});
        }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    CutPicture cut;
    for (std::size_t band = 0; band + 1 < rows.size(); ++band) {
        const int top = rows[band], bottom = rows[band + 1];
        std::vector<int> columns = {0, picture.width()};
        for (const QRect &hole : holes)
            if (hole.top() <= top && hole.bottom() + 1 >= bottom)
                columns.insert(columns.end(), {hole.left(), hole.right() + 1});
        std::sort(columns.begin(), columns.end());
        columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
        for (std::size_t column = 0; column + 1 < columns.size(); ++column) {
            const QRect part(QPoint(columns[column], top), QPoint(columns[column + 1] - 1, bottom - 1));
            const bool inHole = std::any_of(holes.begin(), holes.end(), [&](const QRect &hole) { return hole.contains(part); });
            (inHole ? cut.apart : cut.kept).push_back({part.topLeft(), picture.copy(part)});
        }
    }
    return cut;
}

} // namespace velmo::art
