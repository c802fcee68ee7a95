// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/paytable_window.h"

#include "assets/art/art.h"
#include "table/control_map.h"
#include "ui/keys_page.h"
#include "ui/odds_page.h"
#include "ui/paytable_picture.h"
#include "ui/picture_button.h"
#include "ui/screen_fit.h"
#include "ui/layout_units.h"

#include <QPainter>
#include <QPushButton>

namespace velmo {

namespace {

// A gold-edged pill like the close sign's caption, drawn at the screen's own resolution.
class PageButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    // Paints the whole button itself: a pill with fully round ends, darker at the top while
    // pressed, and edged pale gold under the mouse and gold otherwise. A focus ring is drawn 3
    // pixels inside it when focused.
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
        if (hasFocus())
            focusMark(p, pill.adjusted(3, 3, -3, -3), pill.height() / 2 - 3);
        QFont f(QStringLiteral("Comic Sans MS"));
        // The caption is 15 pixels at a 30-pixel height and scales with it, so a 24-tall button at
        // window scale 0.8 gets 12-pixel type. The floor of 1 keeps the size valid on a tiny
        // button.
        f.setPixelSize(std::max(1, qRound(15.0 * height() / 30)));   // as large as the button is drawn
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(0xFF, 0xE9, 0xA8));
        // The caption drops one pixel while pressed, matching the darker fill.
        p.drawText(pill.translated(0, down ? 1 : 0), Qt::AlignCenter, text());
    }
};

} // namespace

PaytableWindow::PaytableWindow(const ParSettings& odds)
    : TableDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("velmopays"));
    setWindowTitle(QStringLiteral("VELMO PAYTABLE"));
    setWindowIcon(QPixmap::fromImage(art::picture("icon", 1)));
    // Drawn smaller where the screen has not the room for it.
    m_scale = fittingScale(screen(), QSizeF(px(8115), px(8550)));
    const auto scaled = [this](int pixels) { return qRound(pixels * m_scale); };
    resize(scaled(px(8115)), scaled(px(8550)));
    move(px(-60), px(1545));
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(11);
    font.setBold(true);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0x12, 0x04, 0x2A));
    setPalette(palette);

    // The close button rejects the dialog when clicked.
    auto* close = new PictureButton(this);
    close->setObjectName(QStringLiteral("btnunloadpays"));
    close->setGeometry(scaled(px(6990)), scaled(px(180)), scaled(px(915)), scaled(px(1365)));
    close->setDefault(true);   // Return closes, as the sign says
    close->setIconSize(art::pictureSize("btnunloadpays", 1) * m_scale);
    // The icon is rendered at the screen's ratio times the window scale, so it is drawn at the
    // resolution it shows at.
    close->setIcon(QPixmap::fromImage(art::picture("btnunloadpays", 1, devicePixelRatioF() * m_scale)));
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &PaytableWindow::reject);

    // The settings are stored before the first showPage, which hands them to the odds sheet when
    // the odds page is chosen.
    m_settings = odds;
    m_pageButton = new PageButton(QStringLiteral("ODDS"), this);
    m_pageButton->setObjectName(QStringLiteral("btnodds"));
    // The two page buttons sit side by side left of the close button, the keys at 282 and the odds
    // at 372, each 84 by 30 before scaling.
    m_pageButton->setGeometry(scaled(372), scaled(14), scaled(84), scaled(30));
    // Neither page button becomes the default, so Return keeps going to the close button.
    m_pageButton->setAutoDefault(false);
    m_pageButton->setCursor(Qt::PointingHandCursor);
    m_pageButton->setToolTip(QStringLiteral("The game's exact odds at your payout setting, lines and bet"));
    // Each page button toggles: on its own page it returns to the paytable, and on any other page
    // it opens its own.
    connect(m_pageButton, &QPushButton::clicked, this, [this] { showPage(m_page == Page::Odds ? Page::Pays : Page::Odds); });

    m_keysButton = new PageButton(QStringLiteral("KEYS"), this);
    m_keysButton->setObjectName(QStringLiteral("btnkeys"));
    m_keysButton->setGeometry(scaled(282), scaled(14), scaled(84), scaled(30));
    m_keysButton->setAutoDefault(false);
    m_keysButton->setCursor(Qt::PointingHandCursor);
    connect(m_keysButton, &QPushButton::clicked, this, [this] { showPage(m_page == Page::Keys ? Page::Pays : Page::Keys); });

    // The pages first, then the close sign; the keyboard starts on a page button, so a Space
    // turns a page rather than closing the window.
    for (QPushButton* b : {m_keysButton, m_pageButton, static_cast<QPushButton*>(close)})
        b->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(m_keysButton, m_pageButton);
    setTabOrder(m_pageButton, close);
    // The first page is chosen only once both buttons exist, since showPage sets their captions
    // and tips.
    showPage(Page::Pays);
    m_pageButton->setFocus(Qt::OtherFocusReason);
}

void PaytableWindow::showPage(Page page)
{
    // m_sheet is set only for the odds page and cleared otherwise. paintEvent dereferences it only
    // when the page is Odds, so the two must be changed together.
    m_page = page;
    m_sheet = page == Page::Odds ? &oddsSheet(m_settings) : nullptr;
    const QString back = QStringLiteral("Back to the paytable");
    // Each button reads PAYS on its own page, pointing back, and its page's name on the others.
    m_pageButton->setText(page == Page::Odds ? QStringLiteral("PAYS") : QStringLiteral("ODDS"));
    m_pageButton->setToolTip(page == Page::Odds ? back
                                                : QStringLiteral("The game's exact odds at your payout setting, lines and bet"));
    m_keysButton->setText(page == Page::Keys ? QStringLiteral("PAYS") : QStringLiteral("KEYS"));
    m_keysButton->setToolTip(page == Page::Keys ? back : QStringLiteral("The keys of the table (F1)"));
    // The page is painted; a screen reader reads it from here.
    setAccessibleDescription(page == Page::Odds   ? QStringLiteral("The game's exact odds at your payout setting, lines and bet")
                             : page == Page::Keys ? QStringLiteral("The keys of the table")
                                                  : paytableReading());
    // update only schedules a repaint; the picture itself is drawn in paintEvent.
    update();
}

void PaytableWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The window colour fills any area the page does not cover.
    painter.fillRect(rect(), palette().color(QPalette::Window));
    // The page rendered for the size it shows at, so it stays crisp when the window is smaller.
    painter.scale(m_scale, m_scale);
    // At scale 0.8 on a screen of ratio 2, the picture is rendered at 1.6 device pixels per page
    // pixel, which is what the scaled painter maps it to.
    const qreal ratio = devicePixelRatioF() * m_scale;
    // The picture is built anew on every paint, from the current page and, for the odds, the
    // current sheet.
    painter.drawImage(QPoint(0, 0), m_page == Page::Odds ? oddsPicture(*m_sheet, ratio)
                                    : m_page == Page::Keys ? keysPicture(ratio)
                                                           : paytablePicture(ratio));
}

} // namespace velmo
