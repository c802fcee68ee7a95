// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "paytable_window.h"

#include "art.h"
#include "control_map.h"
#include "odds_page.h"
#include "paytable_picture.h"

#include <QPainter>
#include <QPushButton>

namespace velmo {

namespace {
int px(int twips) { return qRound(double(twips) / kTwipsPerPixel); }

// A gold-edged pill like the close sign's caption, drawn at the screen's own resolution.
class PageButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        const bool down = isDown();
        const QRectF pill = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        QLinearGradient fill(pill.topLeft(), pill.bottomLeft());
        fill.setColorAt(0, down ? QColor(0x1A, 0x06, 0x33) : QColor(0x4A, 0x1A, 0x80));
        fill.setColorAt(1, down ? QColor(0x2A, 0x0D, 0x4E) : QColor(0x2A, 0x0D, 0x4E));
        p.setPen(QPen(underMouse() ? QColor(0xFF, 0xE9, 0xA8) : QColor(0xF6, 0xC8, 0x4C), 2));
        p.setBrush(fill);
        p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        QFont f(QStringLiteral("Comic Sans MS"));
        f.setPixelSize(15);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(0xFF, 0xE9, 0xA8));
        p.drawText(pill.translated(0, down ? 1 : 0), Qt::AlignCenter, text());
    }
};

} // namespace

PaytableWindow::PaytableWindow(const ParSettings& odds)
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
    close->setAccessibleName(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &PaytableWindow::reject);

    m_settings = odds;
    m_pageButton = new PageButton(QStringLiteral("ODDS"), this);
    m_pageButton->setObjectName(QStringLiteral("btnodds"));
    m_pageButton->setGeometry(372, 14, 84, 30);
    m_pageButton->setAutoDefault(false);
    m_pageButton->setCursor(Qt::PointingHandCursor);
    m_pageButton->setToolTip(QStringLiteral("The game's exact odds at your payout setting, lines and bet"));
    connect(m_pageButton, &QPushButton::clicked, this, [this] { showOdds(!showingOdds()); });
    setAccessibleDescription(paytableReading());
}

void PaytableWindow::showOdds(bool odds)
{
    m_sheet = odds ? &oddsSheet(m_settings) : nullptr;
    m_pageButton->setText(odds ? QStringLiteral("PAYS") : QStringLiteral("ODDS"));
    m_pageButton->setToolTip(odds ? QStringLiteral("Back to the paytable")
                                  : QStringLiteral("The game's exact odds at your payout setting, lines and bet"));
    // The page is painted; a screen reader reads it from here.
    setAccessibleDescription(odds ? QStringLiteral("The game's exact odds at your payout setting, lines and bet")
                                  : paytableReading());
    update();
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
    painter.drawImage(QPoint(0, 0), m_sheet ? oddsPicture(*m_sheet, devicePixelRatioF()) : paytablePicture(devicePixelRatioF()));
}

} // namespace velmo
