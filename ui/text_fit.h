// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace velmo {

// The windows were laid out for fonts that this desktop replaces by metric-compatible ones or,
// for "Comic Sans MS", by a look-alike that measures wider; and the toolkit's option circles
// take a little more room. A text that would not show whole in its control is drawn a little
// narrower, then, if need be, in the narrow face or a little smaller, never below 8 pixels:
// the control keeps its place and size. Call after every change of a control's text.
void fitText(QWidget* control);

// The control's lettering at another scale of its window: the designed font scaled, then fitted
// again to the control's new size.
void scaleText(QWidget* control, double scale);

} // namespace velmo
