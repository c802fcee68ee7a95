// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QStringList>

#include <string_view>

// Every picture of the table, addressed as (list name, index from 1) like the picture lists of the window.
namespace velmo::art {

// 0 for an unknown list.
int pictureCount(std::string_view list);

// Nominal size in pixels; an invalid size for an unknown list or index.
QSize pictureSize(std::string_view list, int index);

// Rendered at nominal size × scale from the vector sources, so 2× stays crisp; cached (the reel
// strips excepted: their controls keep them). A picture without transparent pixels comes
// without alpha. A null image for an unknown list or index.
QImage picture(std::string_view list, int index, qreal scale = 1.0);
// The same, rendered to exactly `size` pixels: for a control whose edges fall between pixels.
QImage picture(std::string_view list, int index, QSize size);

// Starts rendering the picture at that scale on a worker thread, so that picture() finds it
// ready or waits for it instead of rendering it again; for a reel strip, the symbols it is
// composed of. Start-up renders the largest pictures side by side this way.
void prefetch(std::string_view list, int index, qreal scale);

QStringList listNames();

} // namespace velmo::art
