// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Which texts of a window the window cannot show whole: a label that would need another line
// or more width, an option whose caption runs under its neighbour, a button or frame title
// wider than its control, a text box line that runs past its edge.

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>

namespace velmo::testing {

inline QString describe(const QWidget* w, const QString& text, const QString& why)
{
    return QStringLiteral("%1 \"%2\": %3").arg(w->objectName(), text, why);
}

// Walks every descendant of root and skips any widget whose isHidden is true. Each widget matches
// at most one of the branches below. Returns one description per cut text, or an empty list when
// everything fits.
inline QStringList cutTexts(const QWidget& root)
{
    QStringList cut;
    for (const QWidget* w : root.findChildren<QWidget*>()) {
        if (w->isHidden())
            continue;
        // Metrics come from the widget's current font, so a font made smaller to fit is measured
        // as it is drawn.
        const QFontMetrics metrics(w->font());
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (label->text().isEmpty())
                continue;
            // A word-wrapped label is cut when the height it needs at its present width exceeds
            // its height. Otherwise it is cut when its size-hint width exceeds its width or one
            // line is taller than it. Example: a hint of 120 on a 100-wide label is cut.
            if (label->wordWrap() ? label->heightForWidth(label->width()) > label->height()
                                  : label->sizeHint().width() > label->width() || metrics.height() > label->height())
                cut << describe(w, label->text(), QStringLiteral("needs %1 × %2, has %3 × %4")
                                                      .arg(label->sizeHint().width())
                                                      .arg(label->wordWrap() ? label->heightForWidth(label->width())
                                                                             : label->sizeHint().height())
                                                      .arg(label->width())
                                                      .arg(label->height()));
        } else if (const auto* option = qobject_cast<const QRadioButton*>(w)) {
            // The circle and the gap after it, then the caption in the font it has now.
            QStyleOptionButton look;
            look.initFrom(option);
            const QRect circle = option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &look, option);
            const int spacing = option->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &look, option);
            // right() is inclusive, hence the +1. Example: an indicator spanning 0..12, a spacing
            // of 4 and an 80-pixel caption give 13 + 4 + 80 = 97.
            const int needed = circle.right() + 1 + spacing + metrics.horizontalAdvance(option->text());
            if (!option->text().isEmpty() && needed > option->width())
                cut << describe(w, option->text(), QStringLiteral("needs %1, has %2").arg(needed).arg(option->width()));
        } else if (const auto* button = qobject_cast<const QPushButton*>(w)) {
            const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
            // The margin is queried without a style option, so it is the style's plain button
            // margin added once.
            const int needed = metrics.horizontalAdvance(button->text()) + margin;
            if (!button->text().isEmpty() && needed > button->width())
                cut << describe(w, button->text(), QStringLiteral("needs %1, has %2").arg(needed).arg(button->width()));
        } else if (const auto* frame = qobject_cast<const QGroupBox*>(w)) {
            // A fixed 8 pixels is allowed beside the title. An empty title is still checked and
            // needs 8.
            const int needed = metrics.horizontalAdvance(frame->title()) + 8;
            if (needed > frame->width())
                cut << describe(w, frame->title(), QStringLiteral("needs %1, has %2").arg(needed).arg(frame->width()));
        } else if (const auto* box = qobject_cast<const QPlainTextEdit*>(w)) {
            const QStringList lines = box->toPlainText().split(u'\n');
            // The document margin and the frame are counted on both sides. The document margin is
            // truncated to int.
            const int margin = int(box->document()->documentMargin()) * 2 + box->frameWidth() * 2;
            // Lines are trimmed before measuring, so leading and trailing spaces don't count. The
            // description shows the untrimmed line.
            for (const QString& line : lines)
                if (metrics.horizontalAdvance(line.trimmed()) + margin > box->width())
                    cut << describe(w, line, QStringLiteral("line wider than the box"));
            // Example: 3 lines at a line spacing of 16 plus a margin of 12 need 60, so a box 50
            // high is cut. Empty text still counts as one line.
            if (lines.size() * metrics.lineSpacing() + margin > box->height())
                cut << describe(w, box->toPlainText(), QStringLiteral("more lines than the box holds"));
        }
    }
    return cut;
}

} // namespace velmo::testing
