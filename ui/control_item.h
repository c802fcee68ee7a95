// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "assets/art/art.h"
#include "table/control_map.h"
#include "engine/ports.h"

#include <QColor>
#include <QGraphicsItem>
#include <QImage>
#include <QLineF>
#include <QString>

#include <string>
#include <vector>

namespace velmo {

// One control of the table on the scene, in twips inside its container. It keeps its own
// visible and enabled flags because the game asks for those, not for what its containers make
// of them.
class ControlItem final : public QGraphicsItem {
public:
    explicit ControlItem(const ControlDefinition& spec, QGraphicsItem* parent = nullptr);

    const ControlDefinition& definition() const { return m_definition; }
    ControlRef ref() const { return {m_definition.name, m_definition.index}; }
    // Windowed controls stand in front of the labels, images and lines of their container.
    bool isWindowed() const;
    // Lines take no pointer input; everything else does while visible and enabled.
    bool takesInput() const { return m_definition.kind != ControlKind::Line; }

    bool visibleFlag() const { return m_visible; }
    void setVisibleFlag(bool visible);
    bool enabledFlag() const { return m_enabled; }
    void setEnabledFlag(bool enabled);

    QString text() const { return m_text; }
    // The keyboard's mark: a ring drawn around the control.
    void setMarked(bool marked);
    bool isMarked() const { return m_marked; }
    void setText(const QString& text);

    // False (and nothing changes) for a picture the lists do not hold.
    bool setPicture(std::string_view list, int picture, int overlay = 0);
    std::string pictureList() const { return m_list; }
    int pictureIndex() const { return m_picture; }
    int overlayIndex() const { return m_overlay; }

    void setLine(const QLineF& line, QColor colour);
    QLineF line() const { return m_line; }
    QColor lineColour() const { return m_lineColour; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Renders the picture for a device scale before its first paint there, so the first frame
    // after a change of scale costs no more than any other.
    void preparePicture(qreal scale) const;
    // Starts rendering the picture (and its overlay) for `scale` on a worker thread.
    void prefetchPicture(qreal scale) const;

    // A picture button that is switched off looks unavailable; a bare picture does not.
    bool looksDimmed() const;

    // The device pixels this control surely covers with opaque paint while it shows, its scene
    // drawn through `sceneToDevice`: what lies beneath them need not be drawn. Empty where
    // anything shows through.
    QRect opaquePixels(const QTransform& sceneToDevice) const;

private:
    QFont labelFont() const;
    void fitToText();
    // The picture as it goes on the device: composed with its overlay, fitted to `size`
    // (empty: its own size at `scale`) and dimmed when unavailable. Kept until something
    // changes, so moving the control repaints without rendering anything.
    const QImage& devicePicture(qreal scale, QSize size) const;
    void paintPicture(QPainter* painter, const QRectF& rect) const;
    // A reel strip is drawn from its cells' pictures, never held whole: false for any other.
    bool paintStrip(QPainter* painter, QPointF twips, qreal scale) const;
    void paintText(QPainter* painter, const QRectF& rect) const;

    const ControlDefinition& m_definition;
    bool m_visible;
    bool m_enabled;
    QString m_text;
    bool m_marked = false;
    QSizeF m_size;   // twips; labels of width 0 follow their text
    std::string m_list;
    int m_picture = 0;
    int m_overlay = 0;
    QLineF m_line;
    QColor m_lineColour;

    struct PictureCache {
        std::string list;
        int picture = 0, overlay = 0;
        qreal scale = 0;
        QSize size;
        bool dimmed = false;
        QImage image;
    };
    mutable PictureCache m_cache;
};

// The device scale at which a painter draws a scene of twips: 1 at the table's own size.
qreal deviceScale(const QPainter* painter);

// Draws a picture rendered for the device with its top left corner at `twips`, snapped to a
// whole device pixel: a plain copy, where a scaled draw would filter every pixel of it.
void drawOnPixels(QPainter* painter, const QImage& image, QPointF twips);

// The picture in a format without alpha when every pixel of it is opaque, else as it is.
QImage opaqueForCopy(const QImage& image);

// The cabinet behind a scene of controls, drawn only where no control covers it: the reel
// windows hide a third of it, and what is never drawn is never read from the program.
class CabinetBackdrop {
public:
    void draw(QPainter* painter, const QGraphicsScene& scene);

private:
    std::vector<art::PicturePiece> m_cabinet;
    qreal m_scale = 0;
};

} // namespace velmo
