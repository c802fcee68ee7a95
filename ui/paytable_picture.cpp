// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/paytable_picture.h"

#include "assets/art/art.h"
#include "engine/machine_state.h"
#include "engine/money.h"
#include "engine/paytable.h"
#include "ui/paytable_style.h"
#include "records/recall_text.h"
#include "engine/reels.h"

#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <vector>

namespace velmo {

namespace {

using namespace paytable_style;

QString number(int n) { return QString::number(n); }

// "2, 3 and 4"
QString listed(const std::vector<int>& items, const QString& last = QStringLiteral(" and "))
{
    QString text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Separators go before every item but the first, and the one before the final item is
        // `last`. So a single item has no separator, and an empty list gives an empty string.
        if (i > 0)
            text += i + 1 == items.size() ? last : QStringLiteral(", ");
        text += number(items[i]);
    }
    return text;
}

// Lists, numbered from 1 and in ascending order, each reel whose strip holds the symbol in any
// row. The break stops at the first hit, so a reel appears at most once.
std::vector<int> reelsCarrying(Symbol symbol)
{
    std::vector<int> reels;
    for (int reel = 0; reel < kReelCount; ++reel)
        for (const auto& row : reel_data::kStrips)
            if (row[reel] == symbol) {
                reels.push_back(reel + 1);
                break;
            }
    return reels;
}

void drawSymbol(QPainter& p, Symbol s, QRectF where, qreal ratio)
{
    // The art's third argument is the box width over 125 times the device ratio, so a 54-wide box
    // at ratio 2 asks for 54 / 125 × 2 = 0.864.
    const QImage image = art::picture("symbols", static_cast<int>(s), where.width() / 125.0 * ratio);
    p.drawImage(where, image);
}

// One line symbol with what it pays for each run length, longest first.
void drawLineSymbol(QPainter& p, Symbol s, QRectF cell, qreal ratio)
{
    // The panel sits 3 pixels inside the cell, so neighbouring cells show a gap between their
    // edges.
    panel(p, cell.adjusted(3, 3, -3, -3));
    drawSymbol(p, s, QRectF(cell.center().x() - 27, cell.top() + 8, 54, 54), ratio);
    // Pay rows start below the 54-pixel symbol and step 12.5 down. At most four rows (runs 5 to 2)
    // end by 64 + 3 × 12.5 + 14 = 115.5, inside the 118-tall cell.
    qreal y = cell.top() + 64;
    for (int match = 5; match >= 2; --match) {
        const int pays = payMultiple(s, match);
        // A run that pays nothing is left out without leaving a blank row.
        if (pays == 0)
            continue;
        text(p, QRectF(cell.left() + 14, y, 30, 14), number(match) + QStringLiteral(" -"), comic(11), kPaleGold);
        text(p, QRectF(cell.left() + 34, y, cell.width() - 48, 14), number(pays), comic(11), kInk, Qt::AlignRight | Qt::AlignTop);
        y += 12.5;
    }
}

QString introText()
{
    return QStringLiteral("A played line pays the bet per line times the amount shown, for a run of "
                          "matching symbols that starts on the left-most reel.");
}

QString scatterPaysText()
{
    QString pays;
    // Counts whose multiple is zero are skipped; entries are spaced apart and the trailing spaces
    // trimmed off.
    for (int n = 2; n <= kReelCount; ++n)
        if (const int multiple = scatterMultiple(n))
            pays += QStringLiteral("%1 pay %2 x   ").arg(n).arg(multiple);
    return pays.trimmed();
}

QString freeSpinsText()
{
    std::vector<int> spinCounts, scatterCounts;
    // Both lists grow together, so the n-th scatter count pairs with the n-th spin count; an award
    // of 10 for 3 scatters reads as "3 … start 9".
    for (int n = 2; n <= kReelCount; ++n)
        if (const int spins = freeSpinsAward(n)) {
            scatterCounts.push_back(n);
            // The award counts the game that won it; the spins that follow are one fewer.
            spinCounts.push_back(spins - 1);
        }
    // Both lists are joined with "or", so two qualifying counts read, for example, "3 or 4".
    return QStringLiteral("%1 scatters start %2 FREE SPINS with no bet. Scatters during the series add more.")
        .arg(listed(scatterCounts, QStringLiteral(" or ")), listed(spinCounts, QStringLiteral(" or ")));
}

QString wildText()
{
    // The reel numbers come from the strips, so the text follows whichever reels the wild is
    // placed on.
    return QStringLiteral("Lands on reels %1 and turns its whole reel wild, standing in for every line symbol.")
        .arg(listed(reelsCarrying(Symbol::WILD)));
}

QString jackpotText()
{
    return QStringLiteral("Posters on reels 1 and 2 with the logo on reel 3 spin the prize ring: "
                          "GRAND from %1, MAJOR from %2, MINOR from %3, or 10, 20 or 30 x the total bet.")
        .arg(QString::fromStdString(moneyText(kGrandFloor)), QString::fromStdString(moneyText(kMajorFloor)),
             QString::fromStdString(moneyText(kMinorFloor)));
}

const QString kScatterHeading = QStringLiteral("SCATTERS PAY ANYWHERE, TIMES THE TOTAL BET");

} // namespace

QString paytableReading()
{
    // The reading walks the same tables in the same order as the picture, one entry per line: line
    // symbols with their pays longest first, then scatters, free spins, the wild and the jackpots.
    QStringList lines{QStringLiteral("PAYTABLE"), introText()};
    for (int i = 1; i <= kLineSymbolCount; ++i) {
        const auto s = static_cast<Symbol>(i);
        QStringList pays;
        for (int match = 5; match >= 2; --match)
            if (const int pay = payMultiple(s, match))
                pays << QStringLiteral("%1 pay %2").arg(match).arg(pay);
        // A symbol with no paying run still gets a line, with nothing after the colon.
        lines << QString::fromStdString(std::string(symbolTitle(s))) + QStringLiteral(": ") + pays.join(QStringLiteral(", "));
    }
    lines << kScatterHeading + QStringLiteral(": ") + scatterPaysText() << freeSpinsText()
          << QStringLiteral("EXPANDING WILD: ") + wildText() << QStringLiteral("JACKPOTS: ") + jackpotText();
    return lines.join(QLatin1Char('\n'));
}

QImage paytablePicture(qreal ratio)
{
    QImage image = blankPage(kPaytableSize, ratio);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);

    // The close button stands in the top right corner; the heading keeps clear of it.
    text(p, QRectF(18, 10, 430, 36), QStringLiteral("PAYTABLE"), comic(28), kGold);
    text(p, QRectF(18, 50, 430, 52), introText(), comic(11, false), kInk);

    // Five cells span the page less a 10-pixel margin on each side: (538 − 20) / 5 = 103.6 wide.
    const qreal cellWidth = (kPaytableSize.width() - 20) / 5.0;
    for (int i = 0; i < kLineSymbolCount; ++i) {
        // Cells fill rows of five from the left, each 118 tall from y 108. A second row ends at
        // 344, just above the scatter panel at 348.
        const QRectF cell(10 + (i % 5) * cellWidth, 108 + (i / 5) * 118, cellWidth, 118);
        // The cast assumes the line symbols are the Symbol values 1 through kLineSymbolCount.
        drawLineSymbol(p, static_cast<Symbol>(i + 1), cell, ratio);
    }

    // Scatters.
    const QRectF scatter(13, 348, kPaytableSize.width() - 26, 100);
    panel(p, scatter);
    drawSymbol(p, Symbol::SCATTER, QRectF(scatter.left() + 10, scatter.top() + 17, 66, 66), ratio);
    text(p, QRectF(scatter.left() + 88, scatter.top() + 8, scatter.width() - 96, 18), kScatterHeading, comic(13), kGold);
    text(p, QRectF(scatter.left() + 88, scatter.top() + 28, scatter.width() - 96, 18), scatterPaysText(), comic(12), kInk);
    text(p, QRectF(scatter.left() + 88, scatter.top() + 48, scatter.width() - 96, 48), freeSpinsText(), comic(11),
         kPaleGold);

    // The wild.
    const QRectF wild(13, 456, 250, 104);
    panel(p, wild);
    drawSymbol(p, Symbol::WILD, QRectF(wild.left() + 8, wild.top() + 22, 60, 60), ratio);
    text(p, QRectF(wild.left() + 76, wild.top() + 8, wild.width() - 84, 18), QStringLiteral("EXPANDING WILD"),
         comic(13), kGold);
    text(p, QRectF(wild.left() + 76, wild.top() + 28, wild.width() - 82, 72), wildText(), comic(11, false), kInk);

    // The jackpots.
    const QRectF jackpot(271, 456, kPaytableSize.width() - 284, 104);
    panel(p, jackpot);
    const Symbol trigger[] = {Symbol::POSTER, Symbol::POSTER, Symbol::LOGO};
    // The three trigger symbols step 38 pixels, so the last ends at 8 + 2 × 38 + 36 = 120, just
    // left of the heading at 126.
    for (int i = 0; i < 3; ++i)
        drawSymbol(p, trigger[i], QRectF(jackpot.left() + 8 + i * 38, jackpot.top() + 8, 36, 36), ratio);
    text(p, QRectF(jackpot.left() + 126, jackpot.top() + 8, jackpot.width() - 130, 40),
         QStringLiteral("JACKPOTS"), comic(13), kGold);
    text(p, QRectF(jackpot.left() + 8, jackpot.top() + 48, jackpot.width() - 14, 56), jackpotText(), comic(10, false),
         kInk);
    // The painter is ended before the image is returned, so all drawing on it is finished.
    p.end();
    return image;
}

} // namespace velmo
