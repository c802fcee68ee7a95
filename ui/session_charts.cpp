// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The charts of MY PLAY, built as a module of their own.
#include "ui/session_charts.h"

#include "ui/paytable_style.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>
#include <limits>

namespace velmo {

namespace style = paytable_style;

namespace {

// A chart draws at most this many points of a curve: more than its pixels add nothing.
constexpr std::size_t kMostPoints = 1200;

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

// Dollars in whole numbers, or in cents where the ticks lie closer than a dollar: a credit that
// has moved little (or not at all, before the first game) would read "1 1 1 0 0 0".
void labelDollars(QValueAxis* axis)
{
    const double step = (axis->max() - axis->min()) / std::max(1, axis->tickCount() - 1);
    axis->setLabelFormat(step < 1 ? QStringLiteral("%.2f") : QStringLiteral("%.0f"));
}

QWidget* chartView(QChart* chart, const QString& name, QWidget* parent)
{
    auto* view = new QChartView(chart, parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setStyleSheet(QStringLiteral("background: transparent"));
    return view;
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

QWidget* creditChart(const std::vector<SessionFigures>& sessions, bool underWay, qreal scale, QWidget* parent)
{
    QChart* chart = cabinetChart(QStringLiteral("Your credit, session by session"), scale);
    auto* x = cabinetAxis(QStringLiteral("games"), scale);
    auto* y = cabinetAxis(QStringLiteral("credit $"), scale);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    double low = std::numeric_limits<double>::max(), high = 0;
    i64 games = 0;
    for (std::size_t s = 0; s < sessions.size(); ++s) {
        const SessionFigures& f = sessions[s];
        auto* series = new QLineSeries;
        const bool current = s + 1 == sessions.size();
        series->setName(current && underWay ? QStringLiteral("this session")
                                              : QDateTime::fromSecsSinceEpoch(f.startAt).toString(QStringLiteral("d MMM hh:mm")));
        // The sessions before fade the further back they lie.
        QColor colour = current ? style::kGold : QColor(0x9F, 0x8F, 0xD8);
        if (!current)
            colour.setAlphaF(0.45 + 0.4 * static_cast<double>(s + 1) / static_cast<double>(sessions.size()));
        series->setPen(QPen(colour, current ? 2.5 * scale : 1.5 * scale));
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
    countGames(x);
    y->applyNiceNumbers();
    labelDollars(y);
    return chartView(chart, QStringLiteral("creditchart"), parent);
}

QWidget* luckChart(const std::vector<SessionFigures>& sessions, bool underWay, qreal scale, QWidget* parent)
{
    QChart* chart = cabinetChart(QStringLiteral("Your luck against the odds"), scale);
    auto* x = cabinetAxis(underWay ? QStringLiteral("games this session") : QStringLiteral("games last session"), scale);
    auto* y = cabinetAxis(QStringLiteral("return %"), scale);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    auto* upper = new QLineSeries;
    auto* lower = new QLineSeries;
    auto* exact = new QLineSeries;
    auto* player = new QLineSeries;
    double low = 0.5, high = 1.2;
    if (!sessions.empty()) {
        const std::vector<ReturnPoint>& r = sessions.back().returns;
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
    exact->setPen(QPen(style::kPaleGold, 1.5 * scale, Qt::DashLine));
    player->setName(QStringLiteral("your return"));
    player->setPen(QPen(QColor(0x5C, 0xE1, 0xE6), 2.5 * scale));
    for (QAbstractSeries* s : std::initializer_list<QAbstractSeries*>{band, exact, player}) {
        chart->addSeries(s);
        s->attachAxis(x);
        s->attachAxis(y);
    }
    y->setRange(100 * low, 100 * high);
    y->applyNiceNumbers();
    y->setLabelFormat(QStringLiteral("%.0f"));
    countGames(x);
    return chartView(chart, QStringLiteral("luckchart"), parent);
}

} // namespace

} // namespace velmo

extern "C" const velmo::SessionCharts* velmoSessionCharts()
{
    static const velmo::SessionCharts charts{velmo::creditChart, velmo::luckChart};
    return &charts;
}
