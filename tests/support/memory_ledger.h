// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "records/game_ledger.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace velmo::testing {

// A game ledger in memory that undoes unconfirmed writes as the file does. Copying it is what
// a crash leaves on the disk.
class MemoryLedger final : public GameLedger {
public:
    // Keyed by game number, so iterating in reverse runs from the highest number down.
    std::map<i64, LedgerGame> games;

    void open(int) override {}
    i64 stamp() override { return m_stamp; }
    // Changes stamped at or below `confirmed` can no longer be undone and are forgotten first.
    // Each game written then records its previous value, or nullopt if it is new, under this
    // stamp. For example, write(5, 3, …) drops the changes of stamps 1 to 3, keeps those of 4, and
    // adds those of 5.
    bool write(i64 stamp, i64 confirmed, const std::vector<LedgerGame>& list) override
    {
        std::erase_if(m_undo, [confirmed](const Change& c) { return c.stamp <= confirmed; });
        for (const LedgerGame& g : list) {
            const auto it = games.find(g.number);
            m_undo.push_back({stamp, g.number, it == games.end() ? std::nullopt : std::optional(it->second)});
            games[g.number] = g;
        }
        m_stamp = stamp;
        return true;
    }
    // Walks the changes newest first, so a game touched by several later writes ends at its value
    // from before the oldest of them. A change with nothing before it removes the game.
    void rollBack(i64 stamp) override
    {
        for (auto c = m_undo.rbegin(); c != m_undo.rend(); ++c) {
            if (c->stamp <= stamp)
                continue;
            if (c->before)
                games[c->number] = *c->before;
            else
                games.erase(c->number);
        }
        std::erase_if(m_undo, [stamp](const Change& c) { return c.stamp > stamp; });
        m_stamp = stamp;
    }
    void clear(i64 stamp) override
    {
        games.clear();
        m_undo.clear();
        m_stamp = stamp;
    }
    void setAside() override { clear(0); }
    // The highest-numbered games first, and at most `count` of them.
    std::vector<LedgerGame> newest(int count) override
    {
        std::vector<LedgerGame> list;
        for (auto g = games.rbegin(); g != games.rend() && static_cast<int>(list.size()) < count; ++g)
            list.push_back(g->second);
        return list;
    }
    // Takes the games whose session lies within `count` of the session of the highest-numbered
    // game, returned in number order. With a last session of 7 and count 2, sessions 6 and 7 are
    // returned. An empty ledger returns nothing.
    std::vector<LedgerGame> sessions(int count) override
    {
        std::vector<LedgerGame> list;
        const i64 last = games.empty() ? 0 : games.rbegin()->second.session;
        for (const auto& [number, g] : games)
            if (g.session > last - count)
                list.push_back(g);
        return list;
    }
    std::string problem() const override { return {}; }

private:
    struct Change {
        i64 stamp = 0, number = 0;
        std::optional<LedgerGame> before;
    };
    std::vector<Change> m_undo;
    i64 m_stamp = 0;
};

} // namespace velmo::testing
