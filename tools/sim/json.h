// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The simulator's JSON, written by Qt's JSON classes: names with quotes or line breaks come out
// escaped, and every document is one line.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <string>
#include <vector>

namespace velmo::json {

inline QJsonValue string(const std::string& s) { return QString::fromStdString(s); }

template <class T, class Format>
QJsonArray array(const std::vector<T>& values, Format format)
{
    QJsonArray out;
    for (const T& v : values)
        out.append(format(v));
    return out;
}

inline std::string text(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace velmo::json
