// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/session_window.h"

#include "assets/art/art.h"
#include "ui/paytable_style.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmo {

namespace style = paytable_style;

namespace {

constexpr int kSessionWidth = 960, kSessionHeight = 640, kSessionMargin = 16;
constexpr int kChartWidth = 600, kChartHeight = 282;
// A chart draws at most this many points of a curve: more than its pixels add nothing.
constexpr std::size_t kMostPoints = 1200;

QString coinsText(i64 coins)
{
    const bool negative = coins < 0;
    const i64 a = negative ? -coins : coins;
    QString text = QString::number(a / 100);
    if (a % 100)
        text += QStringLiteral(".%1").arg(a % 100, 2, 10, QLatin1Char('0'));
    while (text.endsWith(u'0') && text.contains(u'.'))
        text.chop(1);
    return QStringLiteral("%1$ %2").arg(negative ? QStringLiteral("−") : QString(), text);
}

QString duration(i64 seconds)
{
    const i64 minutes = (seconds + 30) / 60;
    return minutes >= 60 ? QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60)
                         : QStringLiteral("%1 min").arg(minutes);
}

QString percent(double ratio) { return QStringLiteral("%1 %").arg(ratio * 100, 0, 'f', 1); }

QString localTime(i64 at, const QString& format)
{
    return QDateTime::fromSecsSinceEpoch(at).toString(format);
}

QChart* cabinetChart(const QString& title, qreal scale)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setTitleFont(style::comic(qRound(15 * scale)));
    chart->setTitleBrush(style::kGold);
    chart->setBackgroundBrush(style::kPanel);
    chart->setBackgroundPen(QPen(style::kPanelEdge, 1.5));
    chart->setBackgroundRoundness(8);
    chart->setMargins(QMargins(4, 2, 8, 2));
    chart->legend()->setLabelColor(style::kInk);
    chart->legend()->setFont(style::comic(qRound(11 * scale), false));
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

QValueAxis* cabinetAxis(const QString& title, qreal scale)
{
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setTitleBrush(style::kPaleGold);
    axis->setTitleFont(style::comic(qRound(11 * scale), false));
    axis->setLabelsColor(style::kInk);
    axis->setLabelsFont(style::comic(qRound(10 * scale), false));
    axis->setGridLineColor(QColor(0x5A, 0x3A, 0x8A));
    axis->setLinePenColor(style::kPanelEdge);
    return axis;
}

// An axis of games counts in whole games: ticks on round numbers, never between two games.
void countGames(QValueAxis* axis)
{
    const double span = axis->max() - axis->min();
    double interval = 1;
    for (double base = 1; interval * 5 < span; base *= 10)
        for (const double step : {1.0, 2.0, 5.0})
            if (interval * 5 < span)
                interval = base * step;
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(interval);
    axis->setLabelFormat(QStringLiteral("%d"));
}

// Every step'th index, and always the last.
std::vector<std::size_t> thinned(std::size_t count)
{
    std::vector<std::size_t> at;
    const std::size_t step = std::max<std::size_t>(1, (count + kMostPoints - 1) / kMostPoints);
    for (std::size_t i = 0; i < count; i += step)
        at.push_back(i);
    if (count > 0 && at.back() != count - 1)
        at.push_back(count - 1);
    return at;
}

} // namespace

ParSheets& sessionParSheets()
{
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
        m_scale = std::min({m_scale, 0.98 * room.width() / kSessionWidth, 0.98 * room.height() / kSessionHeight});
    }
    setObjectName(QStringLiteral("velmosession"));
    setWindowTitle(QStringLiteral("MY PLAY"));
    setWindowIcon(QPixmap::fromImage(art::picture("icon", 1)));
    setFixedSize(px(kSessionWidth), px(kSessionHeight));
    m_sessions = sessionFigures(ledger.sessions(kSessionsShown), parOdds(sessionParSheets()));

    QWidget* credit = creditChart();
    credit->setGeometry(px(kSessionMargin), px(kSessionMargin), px(kChartWidth), px(kChartHeight));
    QWidget* luck = luckChart();
    luck->setGeometry(px(kSessionMargin), px(2 * kSessionMargin + kChartHeight), px(kChartWidth), px(kChartHeight));

    m_figures = new QLabel(this);
    m_figures->setObjectName(QStringLiteral("sessionfigures"));
    m_figures->setTextFormat(Qt::RichText);
    m_figures->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_figures->setWordWrap(true);
    m_figures->setFont(style::comic(px(13), false));
    m_figures->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(style::kInk.name()));
    const int left = 2 * kSessionMargin + kChartWidth;
    m_figures->setGeometry(px(left + 10), px(kSessionMargin + 8), px(kSessionWidth - left - kSessionMargin - 20), px(kSessionHeight - 3 * kSessionMargin - 30 - 16));
    m_figures->setText(figuresText());

    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("sessionclose"));
    close->setFlat(true);
    close->setAutoDefault(false);
    close->setFocusPolicy(Qt::NoFocus);
    close->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap = QPixmap::fromImage(art::picture("recallbuttons", 3, m_scale * ratio));
    pixmap.setDevicePixelRatio(ratio);
    close->setIcon(pixmap);
    close->setIconSize(QSize(px(100), px(30)));
    close->setGeometry(px(kSessionWidth - kSessionMargin - 100), px(kSessionHeight - kSessionMargin - 30), px(100), px(30));
    connect(close, &QPushButton::clicked, this, &SessionWindow::reject);
}

QWidget* SessionWindow::creditChart()
{
    QChart* chart = cabinetChart(QStringLiteral("Your credit, session by session"), m_scale);
    auto* x = cabinetAxis(QStringLiteral("games"), m_scale);
    auto* y = cabinetAxis(QStringLiteral("credit $"), m_scale);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    double low = std::numeric_limits<double>::max(), high = 0;
    i64 games = 0;
    for (std::size_t s = 0; s < m_sessions.size(); ++s) {
        const SessionFigures& f = m_sessions[s];
        auto* series = new QLineSeries;
        const bool current = s + 1 == m_sessions.size();
        series->setName(current && m_underWay ? QStringLiteral("this session")
                                              : localTime(f.startAt, QStringLiteral("d MMM hh:mm")));
        // The sessions before fade the further back they lie.
        QColor colour = current ? style::kGold : QColor(0x9F, 0x8F, 0xD8);
        if (!current)
            colour.setAlphaF(0.45 + 0.4 * static_cast<double>(s + 1) / static_cast<double>(m_sessions.size()));
        series->setPen(QPen(colour, current ? 2.5 * m_scale : 1.5 * m_scale));
        for (std::size_t i : thinned(f.credit.size())) {
            const double dollars = static_cast<double>(f.credit[i]) / 100.0;
            series->append(static_cast<double>(games + static_cast<i64>(i)), dollars);
            low = std::min(low, dollars);
            high = std::max(high, dollars);
        }
        games += f.games;
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    }
    if (low > high)
        low = high = 0;
    // Round figures around the curves: the credit's moves matter, not its distance from 0.
    const double margin = std::max(1.0, (high - low) * 0.1);
    x->setRange(0, static_cast<double>(std::max<i64>(games, 1)));
    y->setRange(std::max(0.0, low - margin), high + margin);
    y->setLabelFormat(QStringLiteral("%.0f"));
    countGames(x);
    y->applyNiceNumbers();
    auto* view = new QChartView(chart, this);
    view->setObjectName(QStringLiteral("creditchart"));
    view->setRenderHint(QPainter::Antialiasing);
    view->setStyleSheet(QStringLiteral("background: transparent"));
    return view;
}

QWidget* SessionWindow::luckChart()
{
    QChart* chart = cabinetChart(QStringLiteral("Your luck against the odds"), m_scale);
    auto* x = cabinetAxis(m_underWay ? QStringLiteral("games this session") : QStringLiteral("games last session"), m_scale);
    auto* y = cabinetAxis(QStringLiteral("return %"), m_scale);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    auto* upper = new QLineSeries;
    auto* lower = new QLineSeries;
    auto* exact = new QLineSeries;
    auto* player = new QLineSeries;
    double low = 0.5, high = 1.2;
    if (!m_sessions.empty()) {
        const std::vector<ReturnPoint>& r = m_sessions.back().returns;
        for (std::size_t i : thinned(r.size())) {
            const double game = static_cast<double>(i + 1);
            upper->append(game, 100 * (r[i].exact + r[i].band));
            lower->append(game, 100 * std::max(0.0, r[i].exact - r[i].band));
            exact->append(game, 100 * r[i].exact);
            player->append(game, 100 * r[i].player);
        }
        // The band is widest at the first games: the scale follows the last third of it, so that
        // a long session does not shrink to a line, and always holds the player's return now.
        const std::size_t from = r.size() / 3;
        for (std::size_t i = from; i < r.size(); ++i) {
            high = std::max(high, r[i].exact + r[i].band);
            low = std::min(low, std::max(0.0, r[i].exact - r[i].band));
        }
        high = std::max(high, r.back().player);
        low = std::min(low, r.back().player);
        x->setRange(1, static_cast<double>(std::max<std::size_t>(r.size(), 2)));
    }
    auto* band = new QAreaSeries(upper, lower);
    band->setName(QStringLiteral("a fair machine, 95 %"));
    QColor fill = style::kGold;
    fill.setAlphaF(0.22);
    band->setBrush(fill);
    band->setPen(QPen(QColor(0xB0, 0x86, 0x2A, 160), 1));
    exact->setName(QStringLiteral("exact return"));
    exact->setPen(QPen(style::kPaleGold, 1.5 * m_scale, Qt::DashLine));
    player->setName(QStringLiteral("your return"));
    player->setPen(QPen(QColor(0x5C, 0xE1, 0xE6), 2.5 * m_scale));
    for (QAbstractSeries* s : std::initializer_list<QAbstractSeries*>{band, exact, player}) {
        chart->addSeries(s);
        s->attachAxis(x);
        s->attachAxis(y);
    }
    y->setRange(100 * low, 100 * high);
    y->applyNiceNumbers();
    y->setLabelFormat(QStringLiteral("%.0f"));
    countGames(x);
    auto* view = new QChartView(chart, this);
    view->setObjectName(QStringLiteral("luckchart"));
    view->setRenderHint(QPainter::Antialiasing);
    view->setStyleSheet(QStringLiteral("background: transparent"));
    return view;
}

QString SessionWindow::figuresText() const
{
    const QString gold = style::kGold.name();
    const auto heading = [&gold](const QString& text) {
        return QStringLiteral("<p style='margin-top:8px'><b><span style='color:%1'>%2</span></b></p>").arg(gold, text);
    };
    if (m_sessions.empty())
        return heading(QStringLiteral("NO GAMES YET")) +
               QStringLiteral("<p>Every game you play is kept here: spin to start your first session.</p>");
    const SessionFigures& f = m_sessions.back();
    QString t = heading(m_underWay ? QStringLiteral("THIS SESSION") : QStringLiteral("LAST SESSION"));
    t += QStringLiteral("<p>Since %1<br>%2 games in %3<br>Staked %4<br>Won %5<br><b>Net result %6</b></p>")
             .arg(localTime(f.startAt, QStringLiteral("d MMM yyyy hh:mm")))
             .arg(f.games)
             .arg(duration(f.seconds()), coinsText(f.staked), coinsText(f.credited), coinsText(f.net()));
    t += heading(QStringLiteral("YOUR LUCK"));
    const double p = f.playerReturn(), e = f.exactReturn(), b = f.band();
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
    style::page(p, size());
    style::panel(p, QRectF(px(2 * kSessionMargin + kChartWidth), px(kSessionMargin), px(kSessionWidth - 3 * kSessionMargin - kChartWidth),
                           px(kSessionHeight - 3 * kSessionMargin - 30)));
}

void SessionWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}


} // namespace velmo
