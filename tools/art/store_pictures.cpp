// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// velmo-store-pictures DIR: every picture at its nominal size, rendered from its vector source into
// DIR/<folder>/<NN> as the program holds it ready-made. Run by the build.
#include "assets/art/art.h"
#include "assets/art/catalogue.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmo-store-pictures DIR\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (const velmo::art::PictureRun& run : velmo::art::catalogue()) {
        if (run.folder.empty())
            continue;   // reel strips are composed of the symbols' pictures
        for (int index = run.first; index <= run.last; ++index) {
            const QString name = velmo::art::storedName(run.list, index);
            const QByteArray pixels =
                velmo::art::storedPixels(velmo::art::renderFromSource(run.list, index, QSize(run.width, run.height)));
            QSaveFile file(root.filePath(name));
            if (pixels.isEmpty() || !root.mkpath(QFileInfo(name).path()) || !file.open(QIODevice::WriteOnly) ||
                file.write(pixels) != pixels.size() || !file.commit()) {
                std::fprintf(stderr, "velmo-store-pictures: cannot store %s\n", qPrintable(root.filePath(name)));
                return 1;
            }
        }
    }
    return 0;
}
