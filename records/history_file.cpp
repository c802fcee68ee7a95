// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/history_file.h"

#include "records/record_file.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace velmo {

namespace {

// Tag checked by historyFromJson: a file whose "format" differs reads as an empty history.
constexpr QLatin1StringView kFormat("velmo-history");
constexpr int kVersion = 1;

// Writes the stops in reel order; on reading, Reader::stops rejects any array that does not hold
// exactly kReelCount entries.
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

// The free spins, jackpot and gamble parts are written only when the game has them, and the
// cancelled and finishedAfterRestart flags only when true. gameFrom reads an absent flag as false
// and an absent part as none.
QJsonObject gameJson(const GameRecord& g)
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
        // "played" is counted from the games list; gameFrom does not read it back and counts the
        // games itself.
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
        // Written only when set, so gameFrom leaves gamble.taken empty when the key is absent.
        if (g.gamble->taken)
            gamble["taken"] = *g.gamble->taken;
        if (g.gamble->endedByRestart)
            gamble["endedByRestart"] = true;
        o["gamble"] = gamble;
    }
    o["bankBefore"] = g.bankBefore;
    o["bankAfter"] = g.bankAfter;
    o["metersBefore"] = metersJson(g.metersBefore);
    o["metersAfter"] = metersJson(g.metersAfter);
    if (g.cancelled)
        o["cancelled"] = true;
    if (g.finishedAfterRestart)
        o["finishedAfterRestart"] = true;
    return o;
}

// A field that is missing, not a whole number or outside the field's width makes the game
// unreadable; it is then left out rather than shown wrong.
struct Reader {
    // Sticky: once false it stays false. Each accessor still returns a default value, so gameFrom
    // can read every field and check ok once at the end.
    bool ok = true;

    // Accepts only a JSON number that is whole and within [low, high]. For example, a "voids" of
    // 40000 is above the i16 maximum, "linesPlayed" 0 is below its low of 1, and 2.5 fails the
    // floor test. Each of these sets ok false and yields T{}.
    template <class T>
    T number(const QJsonObject& o, const char* key, T low = std::numeric_limits<T>::min(),
             T high = std::numeric_limits<T>::max())
    {
        const QJsonValue v = o.value(QLatin1StringView(key));
        // NaN as the fallback means a missing or non-numeric value never passes the range test.
        // isDouble rejects it first anyway.
        const double d = v.toDouble(std::nan(""));
        if (!v.isDouble() || d != std::floor(d) || d < low || d > high) {
            ok = false;
            return T{};
        }
        return static_cast<T>(d);
    }
    // A flag that only a game of that kind carries.
    bool optionalFlag(const QJsonObject& o, const char* key)
    {
        // An absent key gives false without touching ok. A key that is present but not a bool
        // makes the game unreadable.
        return o.contains(QLatin1StringView(key)) && flag(o, key);
    }
    bool flag(const QJsonObject& o, const char* key)
    {
        const QJsonValue v = o.value(QLatin1StringView(key));
        // A non-bool value clears ok, and toBool then returns false.
        ok = ok && v.isBool();
        return v.toBool();
    }
    std::string text(const QJsonObject& o, const char* key)
    {
        const QJsonValue v = o.value(QLatin1StringView(key));
        ok = ok && v.isString();
        return v.toString().toStdString();
    }
    // A cancelled game was never drawn: its stops are all 0.
    std::array<i16, kReelCount> stops(const QJsonObject& o, const char* key, bool undrawn = false)
    {
        // Starts zero-filled, so a rejected array comes back as all zeros.
        std::array<i16, kReelCount> stops{};
        const QJsonArray a = o.value(QLatin1StringView(key)).toArray();
        if (a.size() != kReelCount) {
            ok = false;
            return stops;
        }
        for (int i = 0; i < kReelCount; ++i) {
            // The fallback of -1 fails both tests. An undrawn game needs exactly 0 on every reel,
            // and a drawn one needs a whole number from 1 to kStopCount.
            const double d = a[i].toDouble(-1);
            if (undrawn ? d != 0 : (d != std::floor(d) || d < 1 || d > kStopCount))
                ok = false;
            else
                stops[static_cast<std::size_t>(i)] = static_cast<i16>(d);
        }
        return stops;
    }
    JackpotMeters meters(const QJsonObject& o, const char* key)
    {
        // A missing or non-object value becomes an empty object, so all three meters fail and the
        // game is rejected.
        const QJsonObject m = o.value(QLatin1StringView(key)).toObject();
        return {number<i32>(m, "grand"), number<i32>(m, "major"), number<i32>(m, "minor")};
    }
};

std::optional<GameRecord> gameFrom(const QJsonObject& o)
{
    Reader r;
    GameRecord g;
    // Read before the stops, because whether the stops must be all zero depends on this flag.
    g.cancelled = r.optionalFlag(o, "cancelled");
    g.finishedAfterRestart = r.optionalFlag(o, "finishedAfterRestart");
    g.playedAt = r.text(o, "playedAt");
    g.machinepay = r.number<i16>(o, "machinepay");
    g.linesPlayed = r.number<i16>(o, "linesPlayed", 1, kLineCount);
    g.betPerLine = r.number<i16>(o, "betPerLine", 1);
    g.totalBet = r.number<i16>(o, "totalBet");
    g.stops = r.stops(o, "stops", g.cancelled);
    g.logoMorph = r.number<i16>(o, "logoMorph");
    g.voids = r.number<i16>(o, "voids", 0);
    // A missing "lineWins" gives an empty array, so the game reads as having no line wins rather
    // than being rejected.
    for (const QJsonValue& v : o.value(QLatin1StringView("lineWins")).toArray()) {
        const QJsonObject w = v.toObject();
        // An unknown symbol name clears ok. The entry is still pushed so the loop can go on, but
        // the game is dropped at the end.
        const auto symbol = symbolFromName(r.text(w, "symbol"));
        r.ok = r.ok && symbol.has_value();
        g.lineWins.push_back({r.number<i16>(w, "line", 1, kLineCount), symbol.value_or(Symbol::SYM1),
                              r.number<i16>(w, "match", 2, 5), r.number<i32>(w, "win")});
    }
    g.scatters = r.number<i16>(o, "scatters", 0, kReelCount);
    g.scatterPay = r.number<i32>(o, "scatterPay");
    g.gameWin = r.number<i32>(o, "gameWin");
    if (o.contains(QLatin1StringView("freeSpins"))) {
        // A "freeSpins" key whose value is not an object reads as an empty object, and its
        // required fields then fail.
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
        // The jackpot position is accepted only from 1 to 16.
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
        // Only a key that is present is read, so a gamble saved without "taken" keeps an empty
        // optional.
        if (gj.contains(QLatin1StringView("taken")))
            gamble.taken = r.number<i32>(gj, "taken");
        gamble.endedByRestart = r.optionalFlag(gj, "endedByRestart");
        g.gamble = std::move(gamble);
    }
    g.bankBefore = r.number<i32>(o, "bankBefore");
    g.bankAfter = r.number<i32>(o, "bankAfter");
    g.metersBefore = r.meters(o, "metersBefore");
    g.metersAfter = r.meters(o, "metersAfter");
    // A single failure anywhere in the game drops the whole game rather than showing it wrong.
    if (!r.ok)
        return std::nullopt;
    return g;
}

} // namespace

namespace {

// Keeps the vector's order, so the file lists the games in the order history holds them.
QJsonArray gamesJson(const std::vector<GameRecord>& games)
{
    QJsonArray list;
    for (const GameRecord& g : games)
        list.append(gameJson(g));
    return list;
}

std::vector<GameRecord> gamesFrom(const QJsonArray& list)
{
    std::vector<GameRecord> games;
    for (const QJsonValue& v : list) {
        // Stops after kRecallLength readable games. Rejected entries are skipped without counting,
        // so one damaged entry lets the next readable one in.
        if (games.size() == static_cast<std::size_t>(kRecallLength))
            break;
        if (auto g = gameFrom(v.toObject()))
            games.push_back(std::move(*g));
    }
    return games;
}

} // namespace

// Exposes the per-game conversion so callers outside this file read and write entries exactly as
// the history file does.
QJsonObject historyGameJson(const GameRecord& game) { return gameJson(game); }
std::optional<GameRecord> historyGameFrom(const QJsonObject& o) { return gameFrom(o); }

QByteArray historyJson(int slot, const StoredHistory& history)
{
    QJsonObject root{{"format", kFormat}, {"version", kVersion}, {"slot", slot}, {"games", gamesJson(history.games)}};
    // The save point and the "before" list are written only for a positive number. The number goes
    // in as a double because JSON numbers are doubles.
    if (history.number > 0) {
        root["savePoint"] = static_cast<double>(history.number);
        root["before"] = gamesJson(history.before);
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

StoredHistory historyFromJson(const QByteArray& json)
{
    StoredHistory history;
    // Bytes that do not parse as JSON give an empty object, which fails the format check and
    // yields an empty history.
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    if (root.value(QLatin1StringView("format")).toString() != kFormat)
        return history;
    history.games = gamesFrom(root.value(QLatin1StringView("games")).toArray());
    const double number = root.value(QLatin1StringView("savePoint")).toDouble(0);
    // The save point must be whole and lie between 1 and the int32 maximum. A value of 0, 3.5 or a
    // missing key leaves the number unset and "before" unread, though "games" is still kept.
    if (number >= 1 && number == std::floor(number) && number <= double(std::numeric_limits<std::int32_t>::max())) {
        history.number = static_cast<std::uint64_t>(number);
        history.before = gamesFrom(root.value(QLatin1StringView("before")).toArray());
    }
    return history;
}

// Cleaning the path removes a trailing slash, so fileName never produces a double slash.
HistoryFiles::HistoryFiles(const QString& directory) : m_directory(QDir::cleanPath(directory))
{
    // Saves killed before their rename, in a data folder of its own.
    removeSaveTempFiles(m_directory);
}

QString HistoryFiles::fileName(int slot) const
{
    // For example, slot 3 gives "<directory>/history-player3.json".
    return m_directory + QStringLiteral("/history-player%1.json").arg(slot);
}

StoredHistory HistoryFiles::read(int slot)
{
    const RecordFile file = readRecordFile(fileName(slot));
    // Any outcome other than a successful read, such as a missing or unreadable file, gives an
    // empty history.
    return file.state == RecordFile::State::Read ? historyFromJson(file.bytes) : StoredHistory{};
}

bool HistoryFiles::write(int slot, const StoredHistory& history)
{
    const QString problem = replaceRecordFile(fileName(slot), historyJson(slot, history));
    // Cleared on success, so problem() reports only the latest write.
    m_problem = problem.isEmpty() ? QString()
                                  : QStringLiteral("The recall of the last games could not be saved: ") + problem;
    return problem.isEmpty();
}

} // namespace velmo

namespace velmo {

std::string historyTimeStamp(const QDateTime& moment)
{
    const QDateTime local = moment.toLocalTime();
    // Qt writes no offset for local time and "Z" for UTC; the file always carries +hh:mm.
    const int offset = local.offsetFromUtc();
    // Works in whole minutes; leftover seconds are dropped. For example, 19800 s is 330 minutes,
    // which gives "+05:30", and -12600 s gives "-03:30".
    const int minutes = std::abs(offset) / 60;
    const QString zone = QString::asprintf("%c%02d:%02d", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    // Builds the stamp from fields with a fixed zone suffix, e.g. "2024-01-31T14:05:09+01:00",
    // instead of using Qt's ISO form.
    return (local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + zone).toStdString();
}

} // namespace velmo
