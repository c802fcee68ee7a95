// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/game_ledger.h"

#include "records/player_record.h"
#include "records/stored_number.h"

#include <charconv>

namespace velmo {

namespace {

constexpr std::string_view kRecordApp = "halvekslot";

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
i64 daysFromCivil(i64 y, int m, int d)
{
    y -= m <= 2;
    const i64 era = (y >= 0 ? y : y - 399) / 400;
    const i64 yoe = y - era * 400;
    const i64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const i64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool digits(std::string_view text, std::size_t from, std::size_t count, int& out)
{
    if (from + count > text.size())
        return false;
    const char* first = text.data() + from;
    const auto [end, ec] = std::from_chars(first, first + count, out);
    return ec == std::errc() && end == first + count;
}

i64 storedStamp(Store& store, int slot, std::string_view key)
{
    const std::optional<i64> stamp = parseStoredNumber(store.read(kRecordApp, slotSection(slot), key));
    return stamp && *stamp > 0 ? *stamp : 0;
}

} // namespace

i64 savedLedgerStamp(Store& store, int slot) { return storedStamp(store, slot, kLedgerKey); }

void writeLedgerStamp(Store& store, int slot, i64 stamp)
{
    store.write(kRecordApp, slotSection(slot), kLedgerKey, std::to_string(stamp));
}

void writeLedgerClearStamp(Store& store, int slot, i64 stamp)
{
    writeLedgerStamp(store, slot, stamp);
    store.write(kRecordApp, slotSection(slot), kLedgerClearedKey, std::to_string(stamp));
}

i64 reconcileLedger(GameLedger& ledger, Store& store, int slot, bool recordVouches)
{
    const i64 saved = savedLedgerStamp(store, slot);
    const i64 own = ledger.stamp();
    // A record that fails its check cannot say which writes it saw: the ledger stays as it is
    // rather than lose games (or all of them) to a damaged number.
    if (!recordVouches)
        return saved;
    if (saved == 0 && own > 0) {
        // A record that never knew this ledger: someone else's games, or a record started over.
        ledger.setAside();
        return 0;
    }
    if (own > saved)
        ledger.rollBack(saved);
    else if (own < saved && storedStamp(store, slot, kLedgerClearedKey) == saved)
        ledger.clear(saved);   // the player was deleted and the ledger not yet emptied
    return saved;
}

std::optional<i64> secondsOfPlayedAt(std::string_view t)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (t.size() < 19 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':')
        return std::nullopt;
    if (!digits(t, 0, 4, y) || !digits(t, 5, 2, mo) || !digits(t, 8, 2, d) || !digits(t, 11, 2, h) ||
        !digits(t, 14, 2, mi) || !digits(t, 17, 2, s))
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60)
        return std::nullopt;
    std::string_view rest = t.substr(19);
    if (!rest.empty() && rest[0] == '.') {   // fractions of a second do not count
        std::size_t n = 1;
        while (n < rest.size() && rest[n] >= '0' && rest[n] <= '9')
            ++n;
        rest.remove_prefix(n);
    }
    i64 offset = 0;
    if (rest == "Z" || rest.empty()) {
        offset = 0;
    } else if (rest.size() == 6 && (rest[0] == '+' || rest[0] == '-') && rest[3] == ':') {
        int oh = 0, om = 0;
        if (!digits(rest, 1, 2, oh) || !digits(rest, 4, 2, om) || oh > 23 || om > 59)
            return std::nullopt;
        offset = (rest[0] == '-' ? -1 : 1) * (oh * 3600 + om * 60);
    } else {
        return std::nullopt;
    }
    return daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s - offset;
}

i64 sessionOf(const LedgerGame* previous, i64 at, bool firstOfRun)
{
    if (!previous)
        return 1;
    return firstOfRun || at - previous->at >= kSessionGap ? previous->session + 1 : previous->session;
}

} // namespace velmo
