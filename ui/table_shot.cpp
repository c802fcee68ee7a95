// Renders the table at rest with credit and with the no-credit notice, for the docs and for
// looking at the layout: velmo-table-shot <folder> [device pixel ratio].

#include "table_program.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

// Spins the event loop until ms milliseconds have passed, so timers and animations started by a
// press can run and the window can repaint before the snapshot; each round waits at most 20 ms for
// events.
void letRun(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A mouse-down followed at once by a mouse-up on the control of that name, with no pointer
// position involved.
void press(velmo::Table& table, std::string_view name)
{
    table.mouseDown({name});
    table.mouseUp({name});
}

bool save(velmo::TableProgram& program, const QDir& folder, const QString& name, qreal ratio)
{
    const QString file = folder.filePath(ratio == 1.0 ? name + QStringLiteral(".png")
                                                      : QStringLiteral("%1@%2x.png").arg(name).arg(ratio));
    const bool saved = program.window().snapshot(ratio).save(file);
    QTextStream(stdout) << (saved ? "wrote " : "could not write ") << file << '\n';
    return saved;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: velmo-table-shot <folder> [device pixel ratio]\n";
        return 2;
    }
    const QDir folder(args.at(1));
    // Text that is not a number reads as 0, which the check below turns away.
    const qreal ratio = args.size() > 2 ? args.at(2).toDouble() : 1.0;
    if (!folder.exists() || !(ratio > 0)) {
        QTextStream(stderr) << "no such folder, or a ratio that is not positive\n";
        return 2;
    }

    bool ok = true;
    {
        // A fresh program for each shot, destroyed at the end of its block, so the second shot
        // does not carry the first one's credit.
        velmo::TableProgram program;
        program.open();
        press(program.table(), "coinsin");
        letRun(400);
        // save is called before the && so the second shot is still written when the first one
        // failed.
        ok = save(program, folder, QStringLiteral("table"), ratio) && ok;
    }
    {
        velmo::TableProgram program;
        program.open();
        press(program.table(), "btnspin");
        letRun(400);
        ok = save(program, folder, QStringLiteral("table-nocredit"), ratio) && ok;
    }
    return ok ? 0 : 1;
}
