// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_file.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cmath>
#include <limits>

namespace velmo {

namespace {

constexpr QLatin1StringView kFormat("velmo-history");
constexpr int kVersion = 1;

QJsonArray stopsJson(const std::array<i16, kReelCount>& stops)
{
    QJsonArray a;
    for (i16 stop : stops)
        a.append(stop);
    return a;
}

QJsonObject metersJson(const JackpotMeters& m)
{
    return {{"grand", m.grand}, {"major", m.major}, {"minor", m.minor}};
}

QJsonObject gameJsonOf(const GameRecord& g)
{
    QJsonObject o;
    o["playedAt"] = QString::fromStdString(g.playedAt);
    o["machinepay"] = g.machinepay;
    o["linesPlayed"] = g.linesPlayed;
    o["betPerLine"] = g.betPerLine;
    o["totalBet"] = g.totalBet;
    o["stops"] = stopsJson(g.stops);
    o["logoMorph"] = g.logoMorph;
    o["voids"] = g.voids;
    QJsonArray lines;
    for (const LineWinRecord& w : g.lineWins)
        lines.append(QJsonObject{{"line", w.line},
                                 {"symbol", QString::fromUtf8(symbolName(w.symbol).data())},
                                 {"match", w.match},
                                 {"win", w.win}});
    o["lineWins"] = lines;
    o["scatters"] = g.scatters;
    o["scatterPay"] = g.scatterPay;
    o["gameWin"] = g.gameWin;
    if (g.freeSpins) {
        QJsonArray games;
        for (const FreeGameRecord& f : g.freeSpins->games)
            games.append(QJsonObject{{"stops", stopsJson(f.stops)}, {"logoMorph", f.logoMorph}, {"voids", f.voids},
                                     {"win", f.win}});
        o["freeSpins"] = QJsonObject{{"awarded", g.freeSpins->awarded},
                                     {"played", static_cast<int>(g.freeSpins->games.size())},
                                     {"total", g.freeSpins->total},
                                     {"taken", g.freeSpins->taken},
                                     {"games", games}};
    }
    if (g.jackpot)
        o["jackpot"] = QJsonObject{{"position", g.jackpot->position},
                                   {"prize", QString::fromStdString(g.jackpot->prize)},
                                   {"award", g.jackpot->award},
                                   {"paid", g.jackpot->paid}};
    if (g.gamble) {
        QJsonArray steps;
        for (const GambleStepRecord& step : g.gamble->steps)
            steps.append(QJsonObject{{"stake", step.stake},
                                     {"choice", QString::fromStdString(step.choice)},
                                     {"card", step.card},
                                     {"won", step.won}});
        QJsonObject gamble{{"stake", g.gamble->stake}, {"steps", steps}};
        if (g.gamble->taken)
            gamble["taken"] = *g.gamble->taken;
        o["gamble"] = gamble;
    }
    o["bankBefore"] = g.bankBefore;
    o["bankAfter"] = g.bankAfter;
    o["metersBefore"] = metersJson(g.metersBefore);
    o["metersAfter"] = metersJson(g.metersAfter);
    return o;
}

// A field that is missing, not a whole number or outside the field's width makes the game
// unreadable; it is then left out rather than shown wrong.
struct Reader {
    bool ok = true;

    template <class T>
    T number(const QJsonObject& o, const char* key, T low = std::numeric_limits<T>::min(),
             T high = std::numeric_limits<T>::max())
    {
        const QJsonValue v = o.value(QLatin1StringView(key));
        const double d = v.toDouble(std::nan(""));
        if (!v.isDouble() || d != std::floor(d) || d < low || d > high) {
            ok = false;
            return T{};
        }
        return static_cast<T>(d);
    }
    bool flag(const QJsonObject& o, const char* key)
    {
        const QJsonValue v = o.value(QLatin1StringView(key));
        ok = ok && v.isBool();
        return v.toBool();
    }
    std::string text(const QJsonObject& o, const char* key)
    {
        const QJsonValue v = o.value(QLatin1StringView(key));
        ok = ok && v.isString();
        return v.toString().toStdString();
    }
    std::array<i16, kReelCount> stops(const QJsonObject& o, const char* key)
    {
        std::array<i16, kReelCount> stops{};
        const QJsonArray a = o.value(QLatin1StringView(key)).toArray();
        if (a.size() != kReelCount) {
            ok = false;
            return stops;
        }
        for (int i = 0; i < kReelCount; ++i) {
            const double d = a[i].toDouble(0);
            if (d != std::floor(d) || d < 1 || d > kStopCount)
                ok = false;
            else
                stops[static_cast<std::size_t>(i)] = static_cast<i16>(d);
        }
        return stops;
    }
    JackpotMeters meters(const QJsonObject& o, const char* key)
    {
        const QJsonObject m = o.value(QLatin1StringView(key)).toObject();
        return {number<i32>(m, "grand"), number<i32>(m, "major"), number<i32>(m, "minor")};
    }
};

std::optional<GameRecord> gameFromJson(const QJsonObject& o)
{
    Reader r;
    GameRecord g;
    g.playedAt = r.text(o, "playedAt");
    g.machinepay = r.number<i16>(o, "machinepay");
    g.linesPlayed = r.number<i16>(o, "linesPlayed", 1, kLineCount);
    g.betPerLine = r.number<i16>(o, "betPerLine", 1);
    g.totalBet = r.number<i16>(o, "totalBet");
    g.stops = r.stops(o, "stops");
    g.logoMorph = r.number<i16>(o, "logoMorph");
    g.voids = r.number<i16>(o, "voids", 0);
    for (const QJsonValue& v : o.value(QLatin1StringView("lineWins")).toArray()) {
        const QJsonObject w = v.toObject();
        const auto symbol = symbolFromName(r.text(w, "symbol"));
        r.ok = r.ok && symbol.has_value();
        g.lineWins.push_back({r.number<i16>(w, "line", 1, kLineCount), symbol.value_or(Symbol::SYM1),
                              r.number<i16>(w, "match", 2, 5), r.number<i32>(w, "win")});
    }
    g.scatters = r.number<i16>(o, "scatters", 0, kReelCount);
    g.scatterPay = r.number<i32>(o, "scatterPay");
    g.gameWin = r.number<i32>(o, "gameWin");
    if (o.contains(QLatin1StringView("freeSpins"))) {
        const QJsonObject f = o.value(QLatin1StringView("freeSpins")).toObject();
        FreeSpinRecord series;
        series.awarded = r.number<i16>(f, "awarded", 0);
        series.total = r.number<i32>(f, "total");
        series.taken = r.flag(f, "taken");
        for (const QJsonValue& v : f.value(QLatin1StringView("games")).toArray()) {
            const QJsonObject game = v.toObject();
            series.games.push_back({r.stops(game, "stops"), r.number<i16>(game, "logoMorph"),
                                    r.number<i16>(game, "voids", 0), r.number<i32>(game, "win")});
        }
        g.freeSpins = std::move(series);
    }
    if (o.contains(QLatin1StringView("jackpot"))) {
        const QJsonObject j = o.value(QLatin1StringView("jackpot")).toObject();
        g.jackpot = JackpotRecord{r.number<i16>(j, "position", 1, 16), r.text(j, "prize"), r.number<i32>(j, "award"),
                                  r.flag(j, "paid")};
    }
    if (o.contains(QLatin1StringView("gamble"))) {
        const QJsonObject gj = o.value(QLatin1StringView("gamble")).toObject();
        GambleRecord gamble;
        gamble.stake = r.number<i32>(gj, "stake");
        for (const QJsonValue& v : gj.value(QLatin1StringView("steps")).toArray()) {
            const QJsonObject step = v.toObject();
            gamble.steps.push_back({r.number<i32>(step, "stake"), r.text(step, "choice"),
                                    r.number<i16>(step, "card", 1, 4), r.flag(step, "won")});
        }
        if (gj.contains(QLatin1StringView("taken")))
            gamble.taken = r.number<i32>(gj, "taken");
        g.gamble = std::move(gamble);
    }
    g.bankBefore = r.number<i32>(o, "bankBefore");
    g.bankAfter = r.number<i32>(o, "bankAfter");
    g.metersBefore = r.meters(o, "metersBefore");
    g.metersAfter = r.meters(o, "metersAfter");
    if (!r.ok)
        return std::nullopt;
    return g;
}

} // namespace

QJsonObject historyGameJson(const GameRecord& game) { return gameJsonOf(game); }
std::optional<GameRecord> historyGameFrom(const QJsonObject& o) { return gameFromJson(o); }

QByteArray historyJson(int slot, const std::vector<GameRecord>& games)
{
    QJsonArray list;
    for (const GameRecord& g : games)
        list.append(gameJsonOf(g));
    const QJsonObject root{{"format", kFormat}, {"version", kVersion}, {"slot", slot}, {"games", list}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::vector<GameRecord> historyFromJson(const QByteArray& json)
{
    std::vector<GameRecord> games;
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    const QJsonObject root = doc.object();
    if (root.value(QLatin1StringView("format")).toString() != kFormat)
        return games;
    for (const QJsonValue& v : root.value(QLatin1StringView("games")).toArray()) {
        if (games.size() == static_cast<std::size_t>(kRecallLength))
            break;
        if (auto g = gameFromJson(v.toObject()))
            games.push_back(std::move(*g));
    }
    return games;
}

HistoryFiles::HistoryFiles(const QString& directory) : m_directory(QDir::cleanPath(directory)) {}

QString HistoryFiles::fileName(int slot) const
{
    return m_directory + QStringLiteral("/history-player%1.json").arg(slot);
}

std::vector<GameRecord> HistoryFiles::load(int slot)
{
    QFile file(fileName(slot));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return historyFromJson(file.readAll());
}

void HistoryFiles::save(int slot, const std::vector<GameRecord>& games)
{
    QDir().mkpath(m_directory);
    QSaveFile file(fileName(slot));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(historyJson(slot, games));
    file.commit();
}

} // namespace velmo
