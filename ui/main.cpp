// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app_identity.h"
#include "ui/command_line.h"
#include "ui/display_check.h"
#include "ui/font_warm_up.h"
#include "ui/log_categories.h"
#include "records/data_folder.h"
#include "records/instance_lock.h"
#include "ui/table_program.h"
#include "ui/window_activation.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <optional>

int main(int argc, char* argv[])
{
    // The name also makes the window's class "velmo", which the desktop entry matches.
    QCoreApplication::setApplicationName(QStringLiteral("velmo"));
    QCoreApplication::setApplicationVersion(QLatin1String(velmo::identity::kVersion));
    QCoreApplication::setOrganizationDomain(QLatin1String(velmo::identity::kOrganizationDomain));
    QGuiApplication::setDesktopFileName(QLatin1String(velmo::identity::kAppId));

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const velmo::CommandLine command = velmo::readCommandLine(arguments);
    std::fputs(command.out.toLocal8Bit().constData(), stdout);
    std::fputs(command.err.toLocal8Bit().constData(), stderr);
    if (command.exitCode >= 0)
        return command.exitCode;
    if (!command.configDirectory.isEmpty())
        velmo::SettingsStore::useDirectory(command.configDirectory);

    // Checked before QApplication, which would abort with a core dump.
    const velmo::DisplayCheck display = velmo::checkDisplay(arguments, [](const char* name) { return qgetenv(name); });
    if (!display.problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", display.problem.toLocal8Bit().constData());
        return 1;
    }
    if (!display.platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", display.platform);
    const velmo::FontWarmUp fonts;
    std::optional<velmo::PlatformStartGuard> guard(std::in_place);
    QApplication app(argc, argv);
    guard.reset();

    // A second copy would overwrite the first one's records.
    velmo::InstanceLock lock;
    const velmo::InstanceLock::Result locked = lock.tryLock();
    velmo::WindowActivation activation(velmo::SettingsStore::defaultDirectory());
    if (locked == velmo::InstanceLock::Result::HeldElsewhere) {
        // The player asked for the game, which is there already: it comes forward.
        if (!activation.askRunningCopy())
            std::fputs("velmo: another copy already plays on these records.\n", stderr);
        return 0;
    }
    // Without the lock a second copy could play on the same records and lose credit: the game
    // does not play on them, and says why and what to do.
    if (locked == velmo::InstanceLock::Result::Failed) {
        const QString text = lock.problem()
                             + QStringLiteral("\nVelmo does not play on these records without it, so that no two copies "
                                              "play on them at once. Remove or repair that file, or start Velmo with "
                                              "--config and another folder.");
        std::fprintf(stderr, "velmo: %s\n", text.toLocal8Bit().constData());
        QMessageBox::critical(nullptr, QStringLiteral("Slots_Velmo"), text);
        return 1;
    }
    // The ledgers and histories of an older version move to the data folder, under the lock.
    const QString records = velmo::SettingsStore::defaultDirectory();
    qCDebug(velmo::lcRecords) << "player records in" << records << "- ledgers and histories in"
                              << velmo::dataDirectoryFor(records);
    for (const QString& problem : velmo::moveDataFiles(records, velmo::dataDirectoryFor(records)).problems)
        std::fprintf(stderr, "velmo: %s\n", problem.toLocal8Bit().constData());
    std::optional<velmo::SteppingClock> seededClock;
    if (command.seed)
        seededClock.emplace(*command.seed);
    velmo::TableProgram program(velmo::SettingsStore::defaultDirectory(), seededClock ? &*seededClock : nullptr);
    program.onClosed = [] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); };
    program.open();
    if (program.isShutDown())
        return 0;
    activation.listen([&program] { velmo::bringForward(program.window()); });
    return QApplication::exec();
}
