// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/text_fit.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <vector>

namespace velmo {

namespace {

// The dynamic property holding a control's designed font: fitText records it on its first call,
// and scaleText replaces the font and clears the property.
constexpr char kDesignedFont[] = "velmoDesignedFont";
constexpr int kSmallestPixels = 8;

// Whether the control's text shows whole in its current font and size; widget types not handled
// here always count as fitting.
bool fits(const QWidget* w)
{
    const QFontMetrics metrics(w->font());
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty())
            return true;
        // A wrapped label fits when the height it needs at its present width is no more than its
        // height.
        if (label->wordWrap())
            return label->heightForWidth(label->width()) <= label->height();
        return label->sizeHint().width() <= label->width();
    }
    // A push button's caption width plus the style's button margin must fit its width.
    if (const auto* button = qobject_cast<const QPushButton*>(w))
        return metrics.horizontalAdvance(button->text()) +
                   button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) <=
               button->width();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (button->text().isEmpty())
            return true;
        // Where the caption is drawn, beside the circle; the size hint would keep the first font.
        QStyleOptionButton option;
        option.initFrom(button);
        const QStyle::SubElement contents =
            qobject_cast<const QRadioButton*>(button) ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents;
        return metrics.horizontalAdvance(button->text()) <= button->style()->subElementRect(contents, &option, button).width();
    }
    // A group box title gets an allowance of 8 pixels beside it.
    if (const auto* frame = qobject_cast<const QGroupBox*>(w))
        return metrics.horizontalAdvance(frame->title()) + 8 <= frame->width();
    return true;
}

// The faces to try, most like the design first.
std::vector<QFont> candidates(const QFont& designed)
{
    // For a 12 px Arial design: six stretches from 100 down to 85, then Arial Narrow at 12 px,
    // then Arial Narrow at 11, 10, 9 and 8 px, eleven fonts in all. Another face gets no separate
    // narrow entry at its designed size, because stretch 85 at that size is already last in the
    // condensed list.
    std::vector<QFont> fonts;
    const auto condensed = [&](QFont f) {
        for (int stretch : {100, 97, 94, 91, 88, 85}) {
            f.setStretch(stretch);
            fonts.push_back(f);
        }
    };
    condensed(designed);
    QFont narrow = designed;
    if (designed.family() == QLatin1String("Arial")) {
        // Its own width: a stretch asked of a narrow face is measured from the normal one.
        narrow.setFamily(QStringLiteral("Arial Narrow"));
        narrow.setStretch(QFont::AnyStretch);
        fonts.push_back(narrow);
    } else {
        narrow.setStretch(85);
    }
    for (int px = designed.pixelSize() - 1; px >= kSmallestPixels; --px) {
        narrow.setPixelSize(px);
        fonts.push_back(narrow);
    }
    return fonts;
}

} // namespace

void scaleText(QWidget* control, double scale)
{
    if (!control)
        return;
    const QVariant designed = control->property(kDesignedFont);
    QFont font = designed.isValid() ? designed.value<QFont>() : control->font();
    // Fonts sized in points keep their size. For example, 12 px at scale 1.25 becomes 15 px, and
    // the result is never below 1 px.
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, qRound(font.pixelSize() * scale)));
    control->setFont(font);
    // Cleared so that the fitText call below records the scaled font as the new design.
    control->setProperty(kDesignedFont, QVariant());
    fitText(control);
}

void fitText(QWidget* control)
{
    if (!control)
        return;
    QVariant designed = control->property(kDesignedFont);
    // Later calls start again from the recorded design rather than from a font already narrowed,
    // so a text that has grown shorter can return to the full font.
    if (!designed.isValid()) {
        designed = control->font();
        control->setProperty(kDesignedFont, designed);
    }
    const QFont font = designed.value<QFont>();
    if (font.pixelSize() <= 0)
        return;   // only fonts sized in pixels are laid out to fit
    // When no candidate fits, the last one tried, the smallest, stays set.
    for (const QFont& f : candidates(font)) {
        control->setFont(f);
        if (fits(control))
            return;
    }
}

} // namespace velmo
