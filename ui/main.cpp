#include "instance_lock.h"
#include "table_program.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmo"));
    // A second copy would overwrite the first one's records.
    velmo::InstanceLock lock;
    if (!lock.tryLock()) {
        QMessageBox::information(nullptr, QStringLiteral("Slots_Velmo"),
                                 QStringLiteral("Velmo is already running.\nOnly one copy of the game can play at a time."));
        return 0;
    }
    velmo::TableProgram program;
    program.onClosed = [] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); };
    program.open();
    if (program.isShutDown())
        return 0;
    return QApplication::exec();
}
