// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Takes the instance lock of the folder given, says so, and holds it until it is killed.
#include "records/instance_lock.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2)
        return 2;
    velmo::InstanceLock lock(args[1]);
    std::puts(lock.tryLock() == velmo::InstanceLock::Result::Locked ? "locked" : "refused");
    std::fflush(stdout);
    for (;;)
        ::pause();
}
