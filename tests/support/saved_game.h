// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The halvekslot.ini a copy of the game killed now would leave, read as the next start reads
// it; a key that is missing reads 0.

#include "records/ini_document.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace velmo::testing {

struct SavedGame {
    explicit SavedGame(const QString& dir)
    {
        QFile f(dir + QStringLiteral("/halvekslot.ini"));
        if (f.open(QIODevice::ReadOnly))
            doc = IniDocument::parse(f.readAll().toStdString());
    }
    qint64 get(const char* section, const char* key) const
    {
        return QByteArray::fromStdString(doc.value(section, key).value_or("0")).toLongLong();
    }
    qint64 player(const char* key) const { return get("player1", key); }
    qint64 round(const char* key) const { return get("round", key); }
    // What the player put in, less 25 coins for each paid game, plus every win booked.
    qint64 owed() const { return player("amountinvested") - 25 * player("games") + player("total"); }
    IniDocument doc;
};

} // namespace velmo::testing
