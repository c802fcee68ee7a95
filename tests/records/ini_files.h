// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading the store's INI files from outside the store, as tests of it need to.

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include <string>

// What Python's configparser, an ordinary INI reader, finds in the files given:
// {path: {section: {key: value}}}, or {path: "error"} for a file it cannot parse.
// Interpolation is off so a "%" in a name reads as itself.
inline QJsonObject readWithConfigParser(const QStringList& paths)
{
    static const char* script = R"(
import configparser, json, sys
out = {}
for path in sys.argv[1:]:
    parser = configparser.ConfigParser(interpolation=None)
    try:
        with open(path, encoding='utf-8') as f:
            parser.read_file(f)
        out[path] = {s: dict(parser[s]) for s in parser.sections()}
    except Exception as e:
        out[path] = repr(e)
print(json.dumps(out))
)";
    QProcess python;
    python.start(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), QString::fromUtf8(script)} + paths);
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning() << python.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

inline QStringList iniFiles(const QString& directory)
{
    QStringList paths;
    for (const QString& file : QDir(directory).entryList({QStringLiteral("*.ini")}, QDir::Files))
        paths << directory + u'/' + file;
    return paths;
}

// Sections of one file as configparser reads it.
inline QJsonObject sectionsOf(const QJsonObject& files, const QString& path)
{
    return files[path].toObject();
}

inline QByteArray fileContents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

inline QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}
