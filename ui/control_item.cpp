// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/control_item.h"

#include "assets/art/art.h"
#include "ui/layout_units.h"

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QPainter>

#include <cmath>

namespace velmo {

namespace {

// Pen width of a line control in device pixels; boundingRect pads each side by half of it,
// converted to twips.
constexpr qreal kLinePixels = 10;

// Only the low 24 bits are kept and alpha is forced to 255, so 0x12345678 gives the opaque colour
// 0x345678.
QColor colourOf(std::uint32_t rgb) { return QColor::fromRgb(QRgb(0xFF000000u | (rgb & 0xFFFFFFu))); }

// The card and the jackpot prize fill their frames; every other picture keeps its own size.
bool stretchesPicture(std::string_view name) { return name == "piccardholder" || name == "jackpotpicture"; }

// An opaque picture in a format without alpha is copied onto the device instead of blended.
QImage forCopy(QImage image)
{
    // Only premultiplied ARGB pictures are examined; any other format is returned unchanged, even
    // if it carries alpha.
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        return image;
    // Stops at the first pixel whose alpha is not 255; only a picture opaque everywhere gets
    // converted.
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return image;
    }
    // RGB32 has no alpha channel, which is what opaquePixels checks with hasAlphaChannel before
    // counting a picture as covering.
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

QImage opaqueForCopy(const QImage& image) { return forCopy(image); }


namespace {

// Rounded so that the picture cache sees one scale, not a cloud of nearly equal ones.
qreal roundedScale(qreal scale) { return std::round(scale * 1000.0) / 1000.0; }

} // namespace

// hypot(m11, m12) is the length of the x axis after the transform, so it holds under rotation too;
// 1/kTwipsPerPixel pixels per twip gives 1, twice that gives 2.
qreal deviceScale(const QPainter* painter)
{
    // The device transform holds the device pixel ratio as well, so a 2x snapshot renders at 2x.
    const QTransform t = painter->deviceTransform();
    return roundedScale(std::hypot(t.m11(), t.m12()) * kTwipsPerPixel);
}

namespace {

// Runs `draw` with one unit a device pixel and the origin at `twips`, snapped to a whole pixel.
template <class Draw>
void onPixels(QPainter* painter, QPointF twips, Draw&& draw)
{
    // Saved so the caller's world transform can be restored after `draw`.
    const QTransform world = painter->worldTransform();
    const QTransform device = painter->deviceTransform();
    const QPointF corner = device.map(twips);
    // The corner is rounded in device pixels, not twips, so pictures start on a whole pixel at
    // every scale.
    const QPointF snapped(std::round(corner.x()), std::round(corner.y()));
    // Whatever the device adds to the world transform (a pixel ratio, a redirection) is undone,
    // so the pictures land pixel for pixel from the snapped corner.
    const QTransform added = world.inverted() * device;
    // The new device transform is this world transform times `added`, which leaves a pure
    // translation to the snapped corner: one unit per device pixel.
    painter->setWorldTransform(QTransform::fromTranslate(snapped.x(), snapped.y()) * added.inverted());
    draw();
    // Restored at once, so later painting by the caller is not affected by the pixel coordinates.
    painter->setWorldTransform(world);
}

} // namespace

void drawOnPixels(QPainter* painter, const QImage& image, QPointF twips)
{
    // Drawn at the image's own size in pixel units, so no pixel is resampled.
    onPixels(painter, twips, [&] { painter->drawImage(QRectF(QPointF(0, 0), QSizeF(image.size())), image); });
}

// The cabinet is re-rendered only when the device scale changes; m_scale starts at 0, so the first
// draw always renders it.
void CabinetBackdrop::draw(QPainter* painter, const QGraphicsScene& scene)
{
    const qreal scale = deviceScale(painter);
    if (scale != m_scale) {
        m_cabinet = art::pictureInPieces("cabinet", 1, scale);
        for (art::PicturePiece& piece : m_cabinet)
            piece.image = opaqueForCopy(piece.image);
        m_scale = scale;
    }
    const QTransform sceneToDevice = painter->deviceTransform();
    // Union of the pixels every visible control covers with opaque paint, in device coordinates.
    QRegion hidden;
    for (const QGraphicsItem* item : scene.items())
        if (const auto* control = dynamic_cast<const ControlItem*>(item); control && control->isVisible())
            hidden += control->opaquePixels(sceneToDevice);
    const QPointF corner = sceneToDevice.map(QPointF(0, 0));
    // Moved to the same origin onPixels uses below: the scene origin snapped to a whole device
    // pixel.
    hidden.translate(-int(std::round(corner.x())), -int(std::round(corner.y())));
    // Each piece is drawn only in the parts of its rectangle that no control hides, one
    // sub-rectangle at a time.
    onPixels(painter, QPointF(0, 0), [&] {
        for (const art::PicturePiece& piece : m_cabinet)
            for (const QRect& part : QRegion(QRect(piece.at, piece.image.size())) - hidden)
                painter->drawImage(part.topLeft(), piece.image, part.translated(-piece.at));
    });
}

namespace {

// The whole device pixels inside `area`: a fill covers at least these, however it rounds.
QRect pixelsInside(const QRectF& area)
{
    // Left and top round up, right and bottom round down: 10.3 to 20.7 gives pixels 11 to 20,
    // width 9; anything narrower than a whole pixel gives an empty rectangle.
    const int left = int(std::ceil(area.left())), top = int(std::ceil(area.top()));
    const int right = int(std::floor(area.right())), bottom = int(std::floor(area.bottom()));
    return right > left && bottom > top ? QRect(left, top, right - left, bottom - top) : QRect();
}

} // namespace

QRect ControlItem::opaquePixels(const QTransform& sceneToDevice) const
{
    const QTransform toDevice = sceneTransform() * sceneToDevice;
    // Lines, rotated or sheared placements and partly transparent controls claim nothing, since
    // their paint does not fill whole axis-aligned pixels.
    if (m_definition.kind == ControlKind::Line || toDevice.type() > QTransform::TxScale || effectiveOpacity() < 1.0)
        return {};
    // The view draws a control only where its bounds are exposed, so nothing outside them counts.
    QRect covered;
    const QRect bounds = pixelsInside(toDevice.mapRect(boundingRect()));
    // A background colour or the grey of a command button fills the whole bounds.
    if (m_definition.background != kTransparent || m_definition.kind == ControlKind::CommandButton) {
        covered = bounds;
    } else if (m_picture > 0 && !art::isStrip(m_list) && !stretchesPicture(m_definition.name)) {
        // As paintPicture draws a picture that fits: whole, from the snapped corner.
        const QSizeF natural = QSizeF(art::pictureSize(m_list, m_picture)) * kTwipsPerPixel;
        const QRectF rect = boundingRect();
        // Same test with the same one-twip slack as paintPicture; a picture that does not fit is
        // drawn shrunk and so claims nothing.
        if (natural.width() > rect.width() + 1 || natural.height() > rect.height() + 1)
            return {};
        // The scale is computed and rounded as deviceScale does, with an empty size, so this asks
        // for the same cached picture paintPicture draws.
        const QImage& image = devicePicture(roundedScale(std::hypot(toDevice.m11(), toDevice.m12()) * kTwipsPerPixel), {});
        if (image.isNull() || image.hasAlphaChannel())
            return {};
        const QPointF corner = toDevice.map(QPointF(0, 0));
        // The corner is rounded as onPixels rounds it, then trimmed to the control's whole pixels.
        covered = QRect(QPoint(int(std::round(corner.x())), int(std::round(corner.y()))), image.size()) & bounds;
    }
    // A container shows its children only inside itself.
    for (const QGraphicsItem* up = parentItem(); up && !covered.isEmpty(); up = up->parentItem())
        if (up->flags() & ItemClipsChildrenToShape)
            covered &= pixelsInside((up->sceneTransform() * sceneToDevice).mapRect(up->boundingRect()));
    return covered;
}

// `spec` is held by reference, so the definition must outlive this item.
ControlItem::ControlItem(const ControlDefinition& spec, QGraphicsItem* parent)
    : QGraphicsItem(parent), m_definition(spec), m_visible(spec.visible), m_enabled(spec.enabled),
      m_text(QString::fromUtf8(spec.text.data(), qsizetype(spec.text.size()))),
      m_size(spec.width, spec.height), m_lineColour(colourOf(spec.foreground))
{
    setPos(spec.left, spec.top);
    // A line is placed at its container's origin and keeps its end points as they are in the
    // definition.
    if (spec.kind == ControlKind::Line) {
        setPos(0, 0);
        m_line = QLineF(spec.left, spec.top, spec.x2, spec.y2);
    }
    // A picture named in the definition starts at index 1 of that list; if the list lacks it,
    // setPicture leaves the control without one.
    if (!spec.picture.empty())
        setPicture(spec.picture, 1);
    if (!spec.tooltip.empty())
        setToolTip(QString::fromUtf8(spec.tooltip.data(), qsizetype(spec.tooltip.size())));
    // The 1000 raises windowed controls, and lines with a layer above 0, above the labels, images
    // and plain lines at their default depth.
    if (isWindowed() || (spec.kind == ControlKind::Line && spec.layer > 0))
        setZValue(1000 + spec.layer);
    // Children show only through their container, as the reel strips through their windows.
    if (spec.kind == ControlKind::PictureBox)
        setFlag(ItemClipsChildrenToShape);
    // After m_text is set, so a label of width 0 is sized to its first text.
    if (spec.kind == ControlKind::Label)
        fitToText();
    // Both Qt flags are set from the held flags, so visibleFlag and enabledFlag agree with the
    // item from the start.
    QGraphicsItem::setVisible(m_visible);
    QGraphicsItem::setEnabled(m_enabled);
    // With no accepted buttons the scene does not deliver mouse presses to this item.
    setAcceptedMouseButtons(Qt::NoButton);   // the window dispatches input itself
}

bool ControlItem::isWindowed() const
{
    switch (m_definition.kind) {
    case ControlKind::PictureBox:
    case ControlKind::CommandButton:
    case ControlKind::PictureButton:
    case ControlKind::Panel:
    case ControlKind::Banner:
        return true;
    case ControlKind::Image:
    case ControlKind::Label:
    case ControlKind::Line:
        return false;
    }
    // Reached only for a kind value outside the listed ones.
    return false;
}

void ControlItem::setVisibleFlag(bool visible)
{
    m_visible = visible;
    QGraphicsItem::setVisible(visible);
}

void ControlItem::setEnabledFlag(bool enabled)
{
    // Repaint is needed only with a picture, since being disabled dims a picture and nothing else
    // here.
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    QGraphicsItem::setEnabled(enabled);
    if (m_picture > 0)
        update();
}

void ControlItem::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    // Resizes a label of width 0 before the repaint, as its bounds follow its text.
    fitToText();
    update();
}

bool ControlItem::setPicture(std::string_view list, int picture, int overlay)
{
    // Both the picture and any nonzero overlay are checked before anything changes, so a failed
    // call leaves the old picture.
    if (!art::pictureSize(list, picture).isValid() || (overlay != 0 && !art::pictureSize(list, overlay).isValid()))
        return false;
    // Setting the same picture again is reported as success without a repaint.
    if (list == m_list && picture == m_picture && overlay == m_overlay)
        return true;
    m_list = std::string(list);
    m_picture = picture;
    m_overlay = overlay;
    update();
    return true;
}

void ControlItem::setLine(const QLineF& line, QColor colour)
{
    // Announced before m_line changes, as boundingRect is built from the line.
    prepareGeometryChange();
    m_line = line;
    m_lineColour = colour;
    update();
}

QFont ControlItem::labelFont() const
{
    QFont font(QString::fromUtf8(m_definition.font.family.data(), qsizetype(m_definition.font.family.size())));
    // Sized at scale 1, which is what fitToText measures in; paintText sets a size for the device
    // scale.
    font.setPixelSize(fontPixels(m_definition.font.points, 1.0));
    font.setBold(m_definition.font.bold);
    font.setItalic(m_definition.font.italic);
    return font;
}

void ControlItem::fitToText()
{
    // Only labels whose definition gives width 0 follow their text; others keep their defined
    // size.
    if (m_definition.kind != ControlKind::Label || m_definition.width != 0)
        return;
    const QFontMetricsF metrics(labelFont());
    // An empty text gets width 0 and one line's height; widths round up, so 37.2 pixels become 38
    // before turning into twips.
    const QSizeF pixels = m_text.isEmpty() ? QSizeF(0, metrics.height())
                                           : QSizeF(std::ceil(metrics.horizontalAdvance(m_text)), metrics.height());
    prepareGeometryChange();
    m_size = pixels * kTwipsPerPixel;
}

QRectF ControlItem::boundingRect() const
{
    if (m_definition.kind == ControlKind::Line) {
        const qreal half = kLinePixels * kTwipsPerPixel / 2;
        // The line's own rectangle grown by half the pen width on each side, so the round caps
        // stay inside.
        return QRectF(m_line.p1(), m_line.p2()).normalized().adjusted(-half, -half, half, half);
    }
    return QRectF(QPointF(0, 0), m_size);
}

QPainterPath ControlItem::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

bool ControlItem::looksDimmed() const
{
    // Only a disabled control that shows a picture can look dimmed.
    if (m_enabled || m_picture == 0)
        return false;
    const ControlDefinition& d = m_definition;
    return d.kind == ControlKind::PictureButton ||
           (d.kind == ControlKind::PictureBox && (d.parent == "panfreespin" || d.parent == "menupic" ||
                                                  d.name == "btnoptions" || d.name == "btnopenmenu"));
}

const QImage& ControlItem::devicePicture(qreal scale, QSize size) const
{
    const bool dimmed = looksDimmed();
    PictureCache& c = m_cache;
    // A single cache entry, matched on every input including the dimmed look; any difference
    // renders afresh.
    if (c.list == m_list && c.picture == m_picture && c.overlay == m_overlay && c.scale == scale && c.size == size &&
        c.dimmed == dimmed && !c.image.isNull())
        return c.image;

    QImage image = art::picture(m_list, m_picture, scale);
    if (m_overlay != 0 && !image.isNull()) {
        QPainter painter(&image);
        // The overlay is drawn over the base picture at the same corner and scale.
        painter.drawImage(0, 0, art::picture(m_list, m_overlay, scale));
    }
    if (!size.isEmpty() && !image.isNull() && image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (dimmed && !image.isNull()) {
        // Greyed and faded into the bar, as a switched-off lamp.
        QImage grey = image.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QImage faded(image.size(), QImage::Format_ARGB32_Premultiplied);
        faded.fill(Qt::transparent);
        QPainter painter(&faded);
        painter.drawImage(0, 0, image);
        // SourceAtop keeps the original picture's alpha, so the grey copy and the tint land only
        // where it was painted.
        painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        painter.setOpacity(0.8);
        painter.drawImage(0, 0, grey);
        painter.setOpacity(0.5);
        // Still in SourceAtop, so the half-strength tint darkens only the painted pixels.
        painter.fillRect(faded.rect(), QColor(0x1A, 0x10, 0x30));
        painter.end();
        image = faded;
    }
    // Fully opaque results become RGB32, which opaquePixels relies on.
    image = forCopy(std::move(image));
    c = {m_list, m_picture, m_overlay, scale, size, dimmed, image};
    // The reference stays valid only until the next call that renders a different picture.
    return c.image;
}

void ControlItem::preparePicture(qreal scale) const
{
    // Stretched pictures are skipped, as their size comes from the rectangle they fill at paint
    // time.
    if (m_picture == 0 || stretchesPicture(m_definition.name))
        return;
    const qreal rounded = roundedScale(scale);
    if (art::isStrip(m_list))
        art::stripCells(m_list, m_picture, art::pictureSize(m_list, m_picture, rounded));
    else
        devicePicture(rounded, {});
}

bool ControlItem::paintStrip(QPainter* painter, QPointF twips, qreal scale) const
{
    if (!art::isStrip(m_list))
        return false;
    const QSize size = art::pictureSize(m_list, m_picture, scale);
    onPixels(painter, twips, [&] {
        // Only the cells in sight of the reel window are drawn.
        const QRect sight = painter->hasClipping() ? painter->clipBoundingRect().toAlignedRect() : QRect(QPoint(0, 0), size);
        // The range ends one past the bottom pixel, so the last row in sight is included.
        for (const art::StripCell& cell : art::stripCells(m_list, m_picture, size, sight.top(), sight.bottom() + 1)) {
            // Black goes under each cell, so transparent parts of a cell do not show what lies
            // behind the strip.
            painter->fillRect(QRect(QPoint(0, cell.top), cell.picture.size()), Qt::black);
            painter->drawImage(QPoint(0, cell.top), cell.picture);
        }
    });
    return true;
}

void ControlItem::prefetchPicture(qreal scale) const
{
    if (m_picture > 0)
        art::prefetch(m_list, m_picture, roundedScale(scale));
    if (m_overlay > 0)
        art::prefetch(m_list, m_overlay, roundedScale(scale));
}

void ControlItem::paintPicture(QPainter* painter, const QRectF& rect) const
{
    const qreal scale = deviceScale(painter);
    const QSizeF natural = QSizeF(art::pictureSize(m_list, m_picture)) * kTwipsPerPixel;
    // A picture larger than its control (a suit mark in a history button, a ball on the ring)
    // is shown whole, made smaller, instead of spilling over its neighbours.
    const bool fits = natural.width() <= rect.width() + 1 && natural.height() <= rect.height() + 1;
    const bool stretched = stretchesPicture(m_definition.name) || !fits;
    const QRectF target = stretchesPicture(m_definition.name) ? rect
                          : fits                        ? QRectF(QPointF(0, 0), natural)
                                                        : QRectF(QPointF(0, 0), natural.scaled(rect.size(), Qt::KeepAspectRatio));
    const QTransform device = painter->deviceTransform();
    // Under rotation or shear pixels cannot be snapped, so the picture is drawn through the
    // transform.
    if (device.type() > QTransform::TxScale) {
        painter->drawImage(target, devicePicture(scale, {}));
        return;
    }
    // Only a plain, fitting picture without overlay or dimming may come from strip cells;
    // otherwise the whole picture is rendered.
    if (!stretched && m_overlay == 0 && !looksDimmed() && paintStrip(painter, target.topLeft(), scale))
        return;
    QSize size;
    if (stretched) {
        const QRectF onDevice = device.mapRect(target);
        // A stretched picture is rendered at the target's rounded device size, so drawing it is
        // still a plain copy.
        size = QSize(qRound(onDevice.width()), qRound(onDevice.height()));
    }
    drawOnPixels(painter, devicePicture(scale, size), target.topLeft());
}

void ControlItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const QRectF rect = boundingRect();
    if (m_definition.kind == ControlKind::Line) {
        // The pen width is in twips, so the line is kLinePixels device pixels wide at scale 1.
        QPen pen(m_lineColour, kLinePixels * kTwipsPerPixel, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter->setPen(pen);
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->drawLine(m_line);
        // Antialiasing is switched back off so the painter's state is left as it was.
        painter->setRenderHint(QPainter::Antialiasing, false);
        return;
    }
    if (m_definition.background != kTransparent)
        painter->fillRect(rect, colourOf(m_definition.background));
    if (m_definition.kind == ControlKind::CommandButton) {
        // A command button's grey covers any background colour filled just before.
        painter->fillRect(rect, QColor(0xC0, 0xC0, 0xC0));
        painter->setPen(QPen(Qt::black, 0));
        painter->drawRect(rect);
    }
    if (m_picture > 0)
        paintPicture(painter, rect);
    // A picture box never draws its text.
    if (!m_text.isEmpty() && m_definition.kind != ControlKind::PictureBox)
        paintText(painter, rect);
    if (m_marked) {
        // Dark under pale dashes: seen on any picture.
        const QRectF ring = rect.adjusted(2 * kTwipsPerPixel, 2 * kTwipsPerPixel, -2 * kTwipsPerPixel, -2 * kTwipsPerPixel);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(Qt::black, 3 * kTwipsPerPixel));
        painter->drawRoundedRect(ring, 6 * kTwipsPerPixel, 6 * kTwipsPerPixel);
        painter->setPen(QPen(QColor(0xFF, 0xE9, 0xA8), 2 * kTwipsPerPixel, Qt::DashLine));
        painter->drawRoundedRect(ring, 6 * kTwipsPerPixel, 6 * kTwipsPerPixel);
        painter->restore();
    }
}

void ControlItem::setMarked(bool marked)
{
    if (marked == m_marked)
        return;
    m_marked = marked;
    update();
}

void ControlItem::paintText(QPainter* painter, const QRectF& rect) const
{
    // Text is laid out in device pixels, so it is hinted like text drawn at that size.
    painter->save();
    const QTransform& t = painter->worldTransform();
    // The rectangle is taken into world coordinates and the transform reset, so the font's pixel
    // size is in those units.
    const QRectF target = t.mapRect(rect);
    const qreal scale = std::hypot(t.m11(), t.m12()) * kTwipsPerPixel;
    painter->resetTransform();
    QFont font = labelFont();
    // The scale here is the world transform's, not rounded, unlike deviceScale.
    font.setPixelSize(fontPixels(m_definition.font.points, scale));
    painter->setFont(font);
    painter->setPen(m_definition.kind == ControlKind::CommandButton ? QColor(Qt::black) : colourOf(m_definition.foreground));
    int flags = m_definition.centred || m_definition.kind == ControlKind::CommandButton ? Qt::AlignHCenter : Qt::AlignLeft;
    if (m_definition.kind == ControlKind::Label)
        flags |= Qt::AlignTop | (m_definition.width != 0 ? Qt::TextWordWrap : Qt::TextDontClip);
    else
        flags |= Qt::AlignVCenter | Qt::TextWordWrap;
    painter->drawText(target, flags, m_text);
    painter->restore();
}

} // namespace velmo
