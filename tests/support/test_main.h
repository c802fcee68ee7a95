// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The test classes of one folder share one executable, which links once; ctest runs each class
// on its own by naming it as the first argument.
#include <QObject>

#include <functional>
#include <memory>

namespace velmo::testing {

// What a class needs around it, as QTest's own main macros give it.
enum class TestApp { None, Core, Gui };

bool registerTestClass(const char* name, TestApp app, std::function<std::unique_ptr<QObject>()> make);

} // namespace velmo::testing

#define VELMO_TEST_CLASS(Class, App)                                                      \
    [[maybe_unused]] static const bool velmoRegistered##Class =                           \
        velmo::testing::registerTestClass(#Class, velmo::testing::TestApp::App,           \
                                          [] { return std::make_unique<Class>(); });
