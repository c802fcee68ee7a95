// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Just enough JSON for the simulator's flat objects of numbers, strings and arrays.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace velmo::json {

class Object {
public:
    Object& add(const std::string& key, const std::string& rawValue)
    {
        m_out << (m_first ? "{" : ", ") << '"' << key << "\": " << rawValue;
        m_first = false;
        return *this;
    }
    std::string str() const { return m_out.str() + (m_first ? "{}" : "}"); }

private:
    std::ostringstream m_out;
    bool m_first = true;
};

inline std::string string(const std::string& s) { return '"' + s + '"'; }

inline std::string number(double v)
{
    std::ostringstream out;
    out.precision(10);
    out << v;
    return out.str();
}

template <class T, class Format>
std::string array(const std::vector<T>& values, Format format)
{
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i)
        out += (i ? ", " : "") + format(values[i]);
    return out + "]";
}

} // namespace velmo::json
