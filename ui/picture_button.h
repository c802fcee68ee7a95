// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

class QPainter;

namespace velmo {

// Where the keyboard stands: a dashed pale ring, seen on the dark pages and on gold alike.
void focusMark(QPainter& p, const QRectF& where, qreal radius);

// A button that is its picture alone (CLOSE, NEWER, OLDER), taken by Tab and pressed by Space
// like any other, with the focus mark around it while the keyboard stands on it.
class PictureButton final : public QPushButton {
public:
    explicit PictureButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace velmo
