// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/odds_page.h"

#include "engine/money.h"
#include "ui/paytable_picture.h"
#include "ui/paytable_style.h"

#include <QLinearGradient>
#include <QLocale>
#include <QPainter>

namespace velmo {

namespace {

using namespace paytable_style;

// The dark track behind each bar of the return panel, drawn even when a source returns nothing.
const QColor kBarTrack(0x1A, 0x06, 0x33);

QString money(std::int64_t coins) { return QString::fromStdString(moneyText(coins)); }

// "1 in 174 games"; below ten with one decimal.
QString oneIn(double n)
{
    // Zero or less reads "never"; oftenPanel passes 0 for a hit rate of 0 rather than dividing by
    // it.
    if (n <= 0)
        return QStringLiteral("never");
    // Example: 3.46 gives "3.5", 174.4 gives "174", and 12345.6 gives "12,346" through the English
    // locale's grouping.
    const QString count = n < 10 ? QString::number(n, 'f', 1) : QLocale(QLocale::English).toString(qRound64(n));
    return QStringLiteral("1 in %1 games").arg(count);
}

QString capitalised(const std::string& s)
{
    QString t = QString::fromStdString(s);
    // Only the first character is raised; the rest stays as given, and an empty name stays empty.
    if (!t.isEmpty())
        t[0] = t[0].toUpper();
    return t;
}


void heading(QPainter& p, const ParSettings& s)
{
    text(p, QRectF(18, 10, 300, 36), QStringLiteral("ODDS"), comic(28), kGold);
    text(p, QRectF(18, 50, 430, 52),
         QStringLiteral("The exact long-run figures of this game at your payout setting, %1 lines at %2 per line "
                        "(a total bet of %3), worked out from its own reels and rules.")
             .arg(s.lines)
             .arg(money(s.betPerLine), money(s.totalBet())),
         comic(11, false), kInk);
}

// What comes back, and from where.
void returnPanel(QPainter& p, const ParSheet& sheet, const QRectF& ret)
{
    panel(p, ret);
    text(p, QRectF(ret.left() + 12, ret.top() + 8, 260, 18), QStringLiteral("RETURN TO PLAYER"), comic(13), kGold);
    text(p, QRectF(ret.left() + 12, ret.top() + 28, 260, 32), QStringLiteral("of every coin staked, in the long run"),
         comic(11, false), kInk);
    text(p, QRectF(ret.right() - 212, ret.top() + 4, 200, 40), percentText(sheet.totalReturn), comic(30), kPaleGold,
         Qt::AlignRight | Qt::AlignTop);
    // Bars are scaled to the largest source, so it fills its track; sources of 0.40 and 0.10 give
    // a full bar and a quarter bar.
    double largest = 0;
    for (const ParSource& source : sheet.sources)
        largest = std::max(largest, source.ret);
    qreal y = ret.top() + 56;
    for (const ParSource& source : sheet.sources) {
        const QRectF row(ret.left() + 12, y, ret.width() - 24, 20);
        text(p, QRectF(row.left(), row.top(), 150, 18), capitalised(source.name), comic(12), kInk);
        // The track leaves 156 units on the left for the name and 82 on the right for the
        // percentage.
        const QRectF track(row.left() + 156, row.top() + 4, row.width() - 156 - 82, 11);
        p.setPen(Qt::NoPen);
        p.setBrush(kBarTrack);
        p.drawRoundedRect(track, 5, 5);
        if (largest > 0 && source.ret > 0) {
            QLinearGradient bar(track.topLeft(), track.bottomLeft());
            bar.setColorAt(0, kPaleGold);
            bar.setColorAt(1, kGold);
            p.setBrush(bar);
            // A bar is never narrower than it is high, so a very small return still shows as a
            // round blob.
            p.drawRoundedRect(QRectF(track.left(), track.top(), std::max(track.height(), track.width() * source.ret / largest),
                                     track.height()),
                              5, 5);
        }
        text(p, QRectF(row.right() - 78, row.top(), 78, 18), percentText(source.ret), comic(12), kPaleGold,
             Qt::AlignRight | Qt::AlignTop);
        // At this pitch, starting 56 below the top, about seven sources fit in the 214-high panel
        // that oddsPicture gives.
        y += 21.5;
    }
}

// How often things happen.
void oftenPanel(QPainter& p, const ParSheet& sheet, const QRectF& often)
{
    panel(p, often);
    text(p, QRectF(often.left() + 12, often.top() + 8, 270, 18), QStringLiteral("HOW OFTEN"), comic(13), kGold);
    // The hit rate is wins per game, so its inverse is games per win: 0.25 gives "1 in 4.0 games".
    // The rows read the first three jackpot meters.
    const QString rows[][2] = {
        {QStringLiteral("Any win"), oneIn(sheet.base.hitRate > 0 ? 1 / sheet.base.hitRate : 0)},
        {QStringLiteral("Free spins"), oneIn(sheet.freeSpins.oneIn)},
        {capitalised(sheet.jackpots.meters[0].name) + QStringLiteral(" jackpot"), oneIn(sheet.jackpots.meters[0].oneIn)},
        {capitalised(sheet.jackpots.meters[1].name) + QStringLiteral(" jackpot"), oneIn(sheet.jackpots.meters[1].oneIn)},
        {capitalised(sheet.jackpots.meters[2].name) + QStringLiteral(" jackpot"), oneIn(sheet.jackpots.meters[2].oneIn)},
    };
    qreal y = often.top() + 30;
    for (const auto& row : rows) {
        text(p, QRectF(often.left() + 12, y, 120, 18), row[0], comic(12), kInk);
        text(p, QRectF(often.left() + 120, y, often.width() - 132, 18), row[1], comic(12), kPaleGold,
             Qt::AlignRight | Qt::AlignTop);
        // Five rows from 30 below the top at this pitch end inside the 138-high panel.
        y += 21;
    }
}

// A heading, a figure and a line saying what the figure means.
void figurePanel(QPainter& p, const QRectF& where, const QString& title, const QString& figure, const QString& meaning)
{
    panel(p, where);
    text(p, QRectF(where.left() + 12, where.top() + 8, where.width() - 24, 18), title, comic(13), kGold);
    text(p, QRectF(where.left() + 12, where.top() + 26, where.width() - 24, 20), figure, comic(16), kPaleGold);
    text(p, QRectF(where.left() + 12, where.top() + 46, where.width() - 24, 16), meaning, comic(10, false), kInk);
}

// How wild the ride is.
void volatilityPanel(QPainter& p, const ParSheet& sheet, const QRectF& where)
{
    // The volatility word is printed in capitals, and the deviation with one decimal, as a
    // multiple of the bet.
    figurePanel(p, where, QStringLiteral("VOLATILITY"), QString::fromStdString(sheet.volatility).toUpper(),
                QStringLiteral("standard deviation %1 x bet").arg(QString::number(sheet.standardDeviation, 'f', 1)));
}

// The most one game can pay.
void largestWinPanel(QPainter& p, const ParSheet& sheet, const QRectF& where)
{
    // The meters' prizes have no top: the figure is of the reels and the series, and says so.
    figurePanel(p, where, QStringLiteral("LARGEST WIN"), money(sheet.largestWin),
                QStringLiteral("%1 x the bet, jackpots apart")
                    .arg(QLocale(QLocale::English).toString(
                        qRound64(double(sheet.largestWin) / std::max(1, sheet.settings.totalBet())))));
}

void notePanel(QPainter& p, const ParSheet& sheet, const QRectF& note)
{
    panel(p, note);
    // The closing sentence names the first meter and the amount it starts at.
    text(p, QRectF(note.left() + 12, note.top() + 8, note.width() - 24, note.height() - 14),
         QStringLiteral("The jackpot meters grow by the same amount whatever the bet, so they return more of a small "
                        "bet; their returns count what they gain as well as what they pay. Free spins include their "
                        "retriggers. The payout setting's redraws of big wins are allowed for. The largest win leaves "
                        "the jackpots out: the %1 jackpot alone starts at %2.")
             .arg(QString::fromStdString(sheet.jackpots.meters[0].name), money(sheet.jackpots.meters[0].floor)),
         comic(11, false), kInk);
}

} // namespace

const ParSheet& oddsSheet(const ParSettings& settings)
{
    // The function-local static is built on the first call and lasts until the program ends, so
    // every call asks the same store.
    static ParSheets sheets;
    return sheets.sheet(settings);
}

// 0.567 gives "56.7 %".
QString percentText(double fraction) { return QString::number(100 * fraction, 'f', 1) + QStringLiteral(" %"); }

QString payoutTip(const ParSheet& sheet)
{
    const ParSettings& s = sheet.settings;
    // The bet per line is written as a plain count of coins, not through moneyText, with "coin"
    // only for exactly 1.
    return QStringLiteral("Total return %1 at %2 lines x %3 %4 (hit rate %5)")
        .arg(percentText(sheet.totalReturn))
        .arg(s.lines)
        .arg(s.betPerLine)
        .arg(s.betPerLine == 1 ? QStringLiteral("coin") : QStringLiteral("coins"))
        .arg(percentText(sheet.base.hitRate));
}

// The panels sit at fixed places: the return panel across the page at 108, the often panel beside
// the two figure panels at 330, and the note at 476.
QImage oddsPicture(const ParSheet& sheet, qreal ratio)
{
    QImage image = blankPage(kPaytableSize, ratio);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const qreal width = kPaytableSize.width();
    heading(p, sheet.settings);
    returnPanel(p, sheet, QRectF(13, 108, width - 26, 214));
    oftenPanel(p, sheet, QRectF(13, 330, 300, 138));
    // The right-hand panels start at 321, which is 13 + 300 + an 8 gap, and their width of width -
    // 334 ends them 13 from the right edge.
    volatilityPanel(p, sheet, QRectF(321, 330, width - 334, 65));
    largestWinPanel(p, sheet, QRectF(321, 403, width - 334, 65));
    notePanel(p, sheet, QRectF(13, 476, width - 26, 84));
    // The painter is ended before the image it paints on is returned.
    p.end();
    return image;
}

} // namespace velmo
