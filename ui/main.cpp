#include "table_program.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velmo"));
    velmo::TableProgram program;
    program.open();
    return QApplication::exec();
}
