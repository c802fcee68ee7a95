#pragma once

#include "ports.h"

#include <map>
#include <string>
#include <tuple>

// Until the settings store is plugged in, the table keeps its records for the session only.
namespace velmo {

class MemoryStore final : public Store {
public:
    std::string read(std::string_view app, std::string_view section, std::string_view key) override
    {
        const auto it = m_values.find({std::string(app), std::string(section), std::string(key)});
        return it == m_values.end() ? std::string() : it->second;
    }
    void write(std::string_view app, std::string_view section, std::string_view key, std::string_view value) override
    {
        m_values[{std::string(app), std::string(section), std::string(key)}] = std::string(value);
    }

private:
    std::map<std::tuple<std::string, std::string, std::string>, std::string> m_values;
};

} // namespace velmo
