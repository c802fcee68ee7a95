// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/session_window.h"

#include "assets/art/art.h"
#include "ui/paytable_style.h"
#include "ui/picture_button.h"
#include "ui/session_charts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace velmo {

namespace style = paytable_style;

namespace {

// Sizes in unscaled units, which px() multiplies by the window's scale. The charts stack in the
// left column: 16 + 282 + 16 + 282 = 596, and the close button's row starts at 640 − 16 − 30 =
// 594, to the right of the 600-wide charts.
constexpr int kSessionWidth = 960, kSessionHeight = 640, kSessionMargin = 16;
constexpr int kChartWidth = 600, kChartHeight = 282;

// Coins are cents. Take −12350: the whole part is "123", the remainder 50 adds ".50", and the
// trailing zero is dropped, giving "−$ 123.5".
QString coinsText(i64 coins)
{
    const bool negative = coins < 0;
    const i64 a = negative ? -coins : coins;
    QString text = QString::number(a / 100);
    // A zero remainder adds no fraction, so 500 reads "$ 5" and never "$ 5.00".
    if (a % 100)
        text += QStringLiteral(".%1").arg(a % 100, 2, 10, QLatin1Char('0'));
    // Zeros are stripped only while a point is present, so "10" keeps its zero while "10.50"
    // becomes "10.5".
    while (text.endsWith(u'0') && text.contains(u'.'))
        text.chop(1);
    return QStringLiteral("%1$ %2").arg(negative ? QStringLiteral("−") : QString(), text);
}

QString duration(i64 seconds)
{
    // Rounds to the nearest minute: 89 s gives 1 min, and 3690 s gives 62 min, shown as "1 h 2
    // min".
    const i64 minutes = (seconds + 30) / 60;
    return minutes >= 60 ? QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60)
                         : QStringLiteral("%1 min").arg(minutes);
}

// One decimal: a ratio of 0.9512 reads "95.1 %".
QString percent(double ratio) { return QStringLiteral("%1 %").arg(ratio * 100, 0, 'f', 1); }

QString localTime(i64 at, const QString& format)
{
    // Seconds since the epoch, shown in the machine's local time.
    return QDateTime::fromSecsSinceEpoch(at).toString(format);
}

// A program run from its build tree takes the module built there; an installed one, the module
// installed with it. Never a path from the environment.
QString chartsModule()
{
    const QString programs = QCoreApplication::applicationDirPath();
    // canonicalFilePath is empty when the build tree no longer exists, so a program whose tree is
    // gone loads the installed module.
    const QString tree = QFileInfo(QStringLiteral(VELMO_BUILD_TREE)).canonicalFilePath();
    // The trailing slash keeps a sibling directory such as "build2" from passing as inside a tree
    // named "build".
    if (!tree.isEmpty() && (programs == tree || programs.startsWith(tree + u'/')))
        return QStringLiteral(VELMO_BUILT_CHARTS);
    // The installed module's path is relative to the program's directory, and cleanPath folds any
    // "..".
    return QDir::cleanPath(QDir(programs).filePath(QStringLiteral(VELMO_INSTALLED_CHARTS)));
}

} // namespace

const SessionCharts* sessionCharts()
{
    // The static is set up once, so the load is tried once and the message printed once. A null
    // result is kept too, so a failed load is never retried.
    static const SessionCharts* const charts = []() -> const SessionCharts* {
        QLibrary module(chartsModule());
        // resolve loads the library first. It gives null when either the load or the symbol lookup
        // fails, and errorString then gives the reason.
        const auto entry = reinterpret_cast<const SessionCharts* (*)()>(module.resolve("velmoSessionCharts"));
        if (!entry) {
            std::fprintf(stderr, "velmo: MY PLAY shows no charts: %s\n", qPrintable(module.errorString()));
            return nullptr;
        }
        return entry();   // the module stays loaded
    }();
    return charts;
}

ParSheets& sessionParSheets()
{
    // Built on the first call and shared by every window opened afterwards.
    static ParSheets sheets;
    return sheets;
}

SessionWindow::SessionWindow(GameLedger& ledger, qreal scale, bool underWay)
    : TableDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_scale(scale > 0 ? scale : 1.0), m_underWay(underWay)
{
    // The table's scale, as far as the screen holds the whole window.
    if (const QScreen* s = screen()) {
        const QSize room = s->availableSize();
        // The window must fit 98 % of the screen in both directions. With a scale of 1.5 on a 1366
        // × 768 screen: 0.98·1366/960 ≈ 1.39 and 0.98·768/640 ≈ 1.18, so the scale becomes 1.18.
        // This must happen before the first px() call below.
        m_scale = std::min({m_scale, 0.98 * room.width() / kSessionWidth, 0.98 * room.height() / kSessionHeight});
    }
    setObjectName(QStringLiteral("velmosession"));
    setWindowTitle(QStringLiteral("MY PLAY"));
    setWindowIcon(QPixmap::fromImage(art::picture("icon", 1)));
    setFixedSize(px(kSessionWidth), px(kSessionHeight));
    m_sessions = sessionFigures(ledger.sessions(kSessionsShown), parOdds(sessionParSheets()));

    // Without the module the window still shows the figures and the close button, with blank space
    // where the charts would be.
    if (const SessionCharts* charts = sessionCharts()) {
        QWidget* credit = charts->credit(m_sessions, m_underWay, m_scale, this);
        credit->setGeometry(px(kSessionMargin), px(kSessionMargin), px(kChartWidth), px(kChartHeight));
        credit->setAccessibleName(QStringLiteral("Credit through the sessions"));
        QWidget* luck = charts->luck(m_sessions, m_underWay, m_scale, this);
        luck->setGeometry(px(kSessionMargin), px(2 * kSessionMargin + kChartHeight), px(kChartWidth), px(kChartHeight));
        luck->setAccessibleName(QStringLiteral("Your luck against the odds"));
    }

    m_figures = new QLabel(this);
    m_figures->setObjectName(QStringLiteral("sessionfigures"));
    m_figures->setTextFormat(Qt::RichText);
    m_figures->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_figures->setWordWrap(true);
    m_figures->setFont(style::comic(px(13), false));
    m_figures->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(style::kInk.name()));
    // left = 2·16 + 600 = 632, the panel's left edge. The label starts 10 units inside it and is
    // 292 wide, leaving 10 on the right of the 312-wide panel.
    const int left = 2 * kSessionMargin + kChartWidth;
    m_figures->setGeometry(px(left + 10), px(kSessionMargin + 8), px(kSessionWidth - left - kSessionMargin - 20), px(kSessionHeight - 3 * kSessionMargin - 30 - 16));
    m_figures->setText(figuresText());

    auto* close = new PictureButton(this);
    close->setObjectName(QStringLiteral("sessionclose"));
    close->setAccessibleName(QStringLiteral("Close"));
    const qreal ratio = devicePixelRatioF();
    // The picture is rendered at scale × device ratio, and the ratio is then set on it, so it
    // keeps its logical size while staying sharp on high-density screens.
    QPixmap pixmap = QPixmap::fromImage(art::picture("recallbuttons", 3, m_scale * ratio));
    pixmap.setDevicePixelRatio(ratio);
    close->setIcon(pixmap);
    close->setIconSize(QSize(px(100), px(30)));
    close->setGeometry(px(kSessionWidth - kSessionMargin - 100), px(kSessionHeight - kSessionMargin - 30), px(100), px(30));
    connect(close, &QPushButton::clicked, this, &SessionWindow::reject);
}

QString SessionWindow::figuresText() const
{
    const QString gold = style::kGold.name();
    const auto heading = [&gold](const QString& text) {
        return QStringLiteral("<p style='margin-top:8px'><b><span style='color:%1'>%2</span></b></p>").arg(gold, text);
    };
    // With no session recorded there are no figures to show, so only an invitation is given.
    if (m_sessions.empty())
        return heading(QStringLiteral("NO GAMES YET")) +
               QStringLiteral("<p>Every game you play is kept here: spin to start your first session.</p>");
    // The newest session is last, the same one the luck chart draws.
    const SessionFigures& f = m_sessions.back();
    QString t = heading(m_underWay ? QStringLiteral("THIS SESSION") : QStringLiteral("LAST SESSION"));
    t += QStringLiteral("<p>Since its first game, %1<br>%2 %3 in %4<br>Staked %5<br>Won %6<br><b>Net result %7</b></p>")
             .arg(localTime(f.startAt, QStringLiteral("d MMM yyyy hh:mm")))
             .arg(f.games)
             .arg(f.games == 1 ? QStringLiteral("game") : QStringLiteral("games"), duration(f.seconds()), coinsText(f.staked), coinsText(f.credited), coinsText(f.net()));
    t += heading(QStringLiteral("YOUR LUCK"));
    const double p = f.playerReturn(), e = f.exactReturn(), b = f.band();
    // Example: exact 0.95, band 0.04. A player return of 1.02 exceeds 0.99, so it reads as
    // luckier; one of 0.93 lies within 0.91 to 0.99.
    const QString verdict = p > e + b   ? QStringLiteral("luckier than a fair machine gives 19 times in 20")
                            : p < e - b ? QStringLiteral("less lucky than a fair machine gives 19 times in 20")
                                        : QStringLiteral("within what a fair machine gives 19 times in 20");
    t += QStringLiteral("<p>Your return %1<br>Exact return %2<br>95 %: %3 to %4<br>%5<br>"
                        "<small>jackpot meters and gamble apart</small></p>")
             .arg(percent(p), percent(e), percent(std::max(0.0, e - b)), percent(e + b), verdict);
    t += heading(QStringLiteral("WINS BY SOURCE"));
    t += QStringLiteral("<p>Lines %1<br>Scatters %2<br>Free spins %3<br>Jackpots %4<br>Gamble %5</p>")
             .arg(coinsText(f.wins.lines), coinsText(f.wins.scatters), coinsText(f.wins.freeSpins), coinsText(f.wins.jackpots),
                  coinsText(f.wins.gamble));
    t += heading(QStringLiteral("BIGGEST WINS"));
    if (f.biggest.empty())
        t += QStringLiteral("<p>none yet</p>");
    else {
        QStringList lines;
        for (const BigWin& w : f.biggest)
            lines << QStringLiteral("%1 &nbsp;game %2, %3").arg(coinsText(w.amount)).arg(w.number).arg(localTime(w.at, QStringLiteral("hh:mm")));
        t += QStringLiteral("<p>") + lines.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
    }
    return t;
}

void SessionWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Paints the page background, then the panel behind the figures label. The chart views are
    // transparent and draw over the page.
    style::page(p, size());
    style::panel(p, QRectF(px(2 * kSessionMargin + kChartWidth), px(kSessionMargin), px(kSessionWidth - 3 * kSessionMargin - kChartWidth),
                           px(kSessionHeight - 3 * kSessionMargin - 30)));
}

void SessionWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the window the same way the Close button does.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}


} // namespace velmo
