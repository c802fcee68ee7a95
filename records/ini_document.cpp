// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ini_document.h"

#include <QString>

#include <ini.h>

#include <algorithm>

namespace velmo {

namespace {

bool isAscii(std::string_view s)
{
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Names match as an ordinary INI reader matches keys: by their lower-case form.
bool sameName(std::string_view a, std::string_view b)
{
    if (isAscii(a) && isAscii(b))
        return a.size() == b.size()
               && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return asciiLower(x) == asciiLower(y); });
    const auto lower = [](std::string_view s) {
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toLower();
    };
    return lower(a) == lower(b);
}

bool isUtf8(std::string_view s)
{
    const QByteArray bytes(s.data(), static_cast<qsizetype>(s.size()));
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// A line that no reader should see: one with a control character (a stray carriage return
// splits a line for some readers and not for others) or bytes that are not UTF-8.
bool damaged(std::string_view line)
{
    for (const char c : line) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && u != '\t') || u == 0x7f)
            return true;
    }
    return !isUtf8(line);
}

struct LineReader {
    std::vector<std::string_view> lines;
    std::size_t next = 0;
    bool dropped = false;
};

// Hands inih one line per call. A line that is damaged, or too long for inih's buffer (which
// would read its tail as a line of its own), reaches it as an empty line.
char* readLine(char* buffer, int size, void* stream)
{
    auto& reader = *static_cast<LineReader*>(stream);
    if (reader.next >= reader.lines.size() || size < 2)
        return nullptr;
    std::string_view line = reader.lines[reader.next++];
    const std::size_t start = line.find_first_not_of(" \t");
    const bool sectionLine = start != std::string_view::npos && line[start] == '[';
    if (damaged(line) || line.size() + 2 > static_cast<std::size_t>(size)) {
        reader.dropped = true;
        line = {};
    }
    // A section line that cannot be read still ends the section above it: its keys go to a
    // section of no name, which nothing keeps.
    if (sectionLine && line.find(']', start) == std::string_view::npos) {
        reader.dropped = true;
        line = "[]";
    }
    line.copy(buffer, line.size());
    buffer[line.size()] = '\n';
    buffer[line.size() + 1] = '\0';
    return buffer;
}

} // namespace

IniDocument IniDocument::parse(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    LineReader reader;
    // Every line-ending convention an editor may leave: LF, CR LF, and CR alone (which would
    // otherwise make a whole file one damaged line).
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        reader.lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crlf ? 2 : 1));
    }
    // Values are taken whole, as other readers take them: a ";" in a name is no comment, and
    // an indented line is a line of its own.
    ini_allow_inline_comments = false;
    ini_allow_multiline = false;
    IniDocument doc;
    const int error = ini_parse_stream(
        readLine, &reader,
        [](void* user, const char* section, const char* key, const char* value) -> int {
            static_cast<IniDocument*>(user)->add(section, key, value);
            return 1;
        },
        &doc);
    doc.m_damaged = doc.m_damaged || reader.dropped || error != 0;
    return doc;
}

void IniDocument::add(std::string_view section, std::string_view key, std::string_view value)
{
    // A key outside any section, or without a name, has no place any reader could keep.
    if (section.empty() || key.empty()) {
        m_damaged = true;
        return;
    }
    Section* s = find(section);
    if (!s)
        s = &m_sections.emplace_back(Section{std::string(section), {}});
    // The first copy of a key stands: a section line that lost its bracket must not let the
    // next section's keys overwrite those of the section above it.
    if (!find(*s, key))
        s->entries.push_back({std::string(key), std::string(value)});
    else
        m_damaged = true;
}

IniDocument::Section* IniDocument::find(std::string_view section)
{
    for (Section& s : m_sections)
        if (sameName(s.name, section))
            return &s;
    return nullptr;
}

const IniDocument::Section* IniDocument::find(std::string_view section) const
{
    return const_cast<IniDocument*>(this)->find(section);
}

const IniDocument::Entry* IniDocument::find(const Section& section, std::string_view key)
{
    for (const Entry& e : section.entries)
        if (sameName(e.key, key))
            return &e;
    return nullptr;
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const
{
    const Section* s = find(section);
    const Entry* e = s ? find(*s, key) : nullptr;
    return e ? std::optional(e->value) : std::nullopt;
}

std::string IniDocument::cleanValue(std::string_view value)
{
    std::string clean = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())).toUtf8().toStdString();
    for (char& c : clean)
        if ((static_cast<unsigned char>(c) < 0x20) || c == 0x7f)
            c = ' ';
    const std::size_t first = clean.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return clean.substr(first, clean.find_last_not_of(' ') - first + 1);
}

void IniDocument::set(std::string_view section, std::string_view key, std::string_view value)
{
    // A name typed in another case takes the game's own spelling again.
    Section* s = find(section);
    if (s)
        s->name = section;
    else
        s = &m_sections.emplace_back(Section{std::string(section), {}});
    for (Entry& e : s->entries)
        if (sameName(e.key, key)) {
            e.key = key;
            e.value = cleanValue(value);
            return;
        }
    s->entries.push_back({std::string(key), cleanValue(value)});
}

std::string IniDocument::text() const
{
    std::string out;
    for (const Section& s : m_sections) {
        if (!out.empty())
            out += '\n';
        out += '[' + s.name + "]\n";
        for (const Entry& e : s.entries)
            out += e.key + '=' + e.value + '\n';
    }
    return out;
}

} // namespace velmo
