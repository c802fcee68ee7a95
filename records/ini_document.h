// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmo {

// The text of one INI file, read with inih and written back in the same plain form: sections
// "[name]", lines "key=value", no quoting or escapes. Lines may end in LF, CR LF or CR alone. Section and key names match whatever
// their case. A damaged line (not UTF-8, a control character, a key or section line that does
// not parse, a key before any section, a second copy of a key) is left out and costs only the
// key it held; what is written back reads cleanly with any ordinary INI reader.
class IniDocument {
public:
    static IniDocument parse(std::string_view text);

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // The value as any reader reads it back: control characters become blanks, blanks at either
    // end go, and bytes that are not UTF-8 are replaced.
    void set(std::string_view section, std::string_view key, std::string_view value);
    std::string text() const;

    static std::string cleanValue(std::string_view value);

    // True when a line of the text read was left out for damage.
    bool damaged() const { return m_damaged; }

private:
    struct Entry {
        std::string key, value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };
    Section* find(std::string_view section);
    const Section* find(std::string_view section) const;
    static const Entry* find(const Section& section, std::string_view key);
    void add(std::string_view section, std::string_view key, std::string_view value);

    std::vector<Section> m_sections;
    bool m_damaged = false;
};

} // namespace velmo
