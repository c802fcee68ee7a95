#include "paytable_window.h"

#include "art.h"
#include "control_map.h"
#include "paytable_picture.h"

#include <QPainter>
#include <QPushButton>

namespace velmo {

namespace {
int px(int twips) { return qRound(double(twips) / kTwipsPerPixel); }
} // namespace

PaytableWindow::PaytableWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("velmopays"));
    setWindowTitle(QStringLiteral("VELMO PAYTABLE"));
    setWindowIcon(QPixmap::fromImage(art::picture("icon", 1)));
    resize(px(8115), px(8550));
    move(px(-60), px(1545));
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(11);
    font.setBold(true);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0x12, 0x04, 0x2A));
    setPalette(palette);

    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("btnunloadpays"));
    close->setGeometry(px(6990), px(180), px(915), px(1365));
    close->setAutoDefault(false);
    close->setFlat(true);
    close->setIconSize(art::pictureSize("btnunloadpays", 1));
    close->setIcon(QPixmap::fromImage(art::picture("btnunloadpays", 1, devicePixelRatioF())));
    close->setToolTip(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &PaytableWindow::reject);
}

void PaytableWindow::reject()
{
    if (m_closed)
        return;
    m_closed = true;
    if (onClose)
        onClose();
}

void PaytableWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.drawImage(QPoint(0, 0), paytablePicture(devicePixelRatioF()));
}

} // namespace velmo
