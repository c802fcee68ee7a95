// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/keys_page.h"

#include "table/key_map.h"
#include "ui/paytable_picture.h"
#include "ui/paytable_style.h"

#include <algorithm>

namespace velmo {

using namespace paytable_style;

QImage keysPicture(qreal ratio)
{
    // Everything below draws in the page's own units on the blank page of kPaytableSize; the ratio
    // only sets how many device pixels those units take.
    QImage image = blankPage(kPaytableSize, ratio);
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const qreal width = kPaytableSize.width();

    text(p, QRectF(18, 10, 300, 36), QStringLiteral("KEYS"), comic(28), kGold);
    text(p, QRectF(18, 50, 430, 36),
         QStringLiteral("Every button of the table has its key. A key works while its button is shown and lit, "
                        "just as a click would."),
         comic(11, false), kInk);

    // The table's keys on the left; the gamble's and the menu's, which work while their panel
    // is open, on the right.
    const std::vector<KeyRow> rows = keyList();
    // The 34 units are a 13 margin on each side plus an 8 gap, so the right column, at 21 +
    // columnWidth, ends 13 from the right edge.
    const qreal rowHeight = 21, columnWidth = (width - 34) / 2;
    const auto column = [&](QRectF box, std::initializer_list<std::pair<KeySection, const char*>> sections) {
        // Each section counts its heading plus its rows before anything is drawn, so the panel's
        // height is known first; one heading and 5 rows give 6 × 21 + 16 = 142.
        int count = 0;
        for (const auto& [section, title] : sections)
            count += 1 + int(std::count_if(rows.begin(), rows.end(), [s = section](const KeyRow& r) { return r.section == s; }));
        box.setHeight(rowHeight * count + 16);
        panel(p, box);
        // The 8 here and the 8 left below the last row make up the 16 added to the panel's height.
        qreal y = box.top() + 8;
        for (const auto& [section, title] : sections) {
            text(p, QRectF(box.left() + 12, y, box.width() - 24, rowHeight), QString::fromLatin1(title), comic(13), kGold);
            y += rowHeight;
            for (const KeyRow& row : rows) {
                if (row.section != section)
                    continue;
                text(p, QRectF(box.left() + 12, y, 82, rowHeight), QString::fromStdString(row.keys), comic(12), kPaleGold);
                text(p, QRectF(box.left() + 96, y + 1, box.width() - 104, rowHeight), QString::fromStdString(row.what),
                     comic(11, false), kInk);
                y += rowHeight;
            }
        }
        // The bottom is returned so that the closing line can sit under whichever column ends
        // lower.
        return box.bottom();
    };
    const qreal left = column(QRectF(13, 94, columnWidth, 0), {{KeySection::Table, "ON THE TABLE"}, {KeySection::Paylines, "IN THE PAYLINES"}});
    const qreal right = column(QRectF(21 + columnWidth, 94, columnWidth, 0),
                               {{KeySection::Gamble, "IN THE GAMBLE"}, {KeySection::Menu, "IN THE MENU"}});
    // Placed 10 below the taller of the two columns, whatever the number of keys in each.
    text(p, QRectF(18, std::max(left, right) + 10, width - 36, 40),
         QStringLiteral("In every window: Tab moves the mark from button to button, Space presses the marked one, "
                        "Return the window's own button and Escape closes the window."),
         comic(11, false), kInk);
    // The painter is ended before the image it paints on is returned.
    p.end();
    return image;
}

} // namespace velmo
