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

// Rendered at nominal size × scale from the vector sources, so 2× stays crisp; cached.
// A null image for an unknown list or index.
QImage picture(std::string_view list, int index, qreal scale = 1.0);

QStringList listNames();

} // namespace velmo::art
