// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ports.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

// A store in memory that remembers the order of its reads, writes and flushes.
class MemoryStore : public velmo::Store {
public:
    using Address = std::tuple<std::string, std::string, std::string>; // app, section, key
    // The defaulted == lets a test compare whole write lists at once.
    struct Write {
        Address at;
        std::string value;
        bool operator==(const Write&) const = default;
    };

    // Every read is logged, including reads of absent keys, which return an empty string.
    std::string read(std::string_view app, std::string_view section, std::string_view key) override
    {
        reads.emplace_back(app, section, key);
        const auto it = values.find({std::string(app), std::string(section), std::string(key)});
        return it == values.end() ? std::string() : it->second;
    }

    void write(std::string_view app, std::string_view section, std::string_view key,
               std::string_view value) override
    {
        Address at{std::string(app), std::string(section), std::string(key)};
        // Every write is logged, even repeats to the same address. The map keeps only the last
        // value.
        writes.push_back({at, std::string(value)});
        values[at] = value;
    }

    // Example: two writes and then a flush make flushedAfter {2}.
    void flush() override { flushedAfter.push_back(writes.size()); }

    // set, get and erase touch only values and never the logs, so a test can arrange or inspect
    // state without changing the recorded order.
    void set(std::string_view app, std::string_view section, std::string_view key, std::string_view value)
    {
        values[{std::string(app), std::string(section), std::string(key)}] = value;
    }
    std::string get(std::string_view app, std::string_view section, std::string_view key) const
    {
        const auto it = values.find({std::string(app), std::string(section), std::string(key)});
        // "<absent>" tells a missing key from an empty value, which read cannot.
        return it == values.end() ? std::string("<absent>") : it->second;
    }
    void erase(std::string_view app, std::string_view section, std::string_view key)
    {
        values.erase({std::string(app), std::string(section), std::string(key)});
    }

    // Ordered by (app, section, key).
    std::map<Address, std::string> values;
    std::vector<Address> reads;
    std::vector<Write> writes;
    std::vector<std::size_t> flushedAfter; // the number of writes made before each flush
};
