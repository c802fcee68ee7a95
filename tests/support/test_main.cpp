// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/test_main.h"

#include <QCoreApplication>
#include <QTest>
#ifdef VELMO_TEST_GUI
#include <QApplication>
#endif

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace velmo::testing {
namespace {

struct Entry {
    TestApp app;
    std::function<std::unique_ptr<QObject>()> make;
};

std::map<std::string, Entry>& registry()
{
    static std::map<std::string, Entry> classes;
    return classes;
}

int run(const Entry& entry, int argc, char** argv)
{
    std::unique_ptr<QCoreApplication> app;
    if (entry.app == TestApp::Core) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    } else if (entry.app == TestApp::Gui) {
#ifdef VELMO_TEST_GUI
        app = std::make_unique<QApplication>(argc, argv);
        // As QTEST_MAIN does: pictures compared pixel by pixel must not follow the screen's dpi.
        app->setAttribute(Qt::AA_Use96Dpi, true);
#else
        std::fprintf(stderr, "this test executable is built without widgets\n");
        return 2;
#endif
    }
    const std::unique_ptr<QObject> test = entry.make();
    return QTest::qExec(test.get(), argc, argv);
}

} // namespace

bool registerTestClass(const char* name, TestApp app, std::function<std::unique_ptr<QObject>()> make)
{
    registry().emplace(name, Entry{app, std::move(make)});
    return true;
}

} // namespace velmo::testing

int main(int argc, char** argv)
{
    using velmo::testing::registry;
    if (argc < 2 || registry().count(argv[1]) == 0) {
        std::fprintf(stderr, "usage: %s TESTCLASS [QTest options]\ntest classes:\n", argv[0]);
        for (const auto& [name, entry] : registry())
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    const auto& entry = registry().at(argv[1]);
    // QTest sees the class's own name in place of the executable's, as if it had its own.
    std::vector<char*> args{argv[1]};
    for (int i = 2; i < argc; ++i)
        args.push_back(argv[i]);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    return velmo::testing::run(entry, count, args.data());
}
