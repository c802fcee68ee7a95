// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// velmo-store-pictures FILE: every picture at its nominal size, rendered from its vector source and
// packed into FILE as the program holds it ready-made, those the table opens with first. Run by
// the build.
#include "assets/art/art.h"
#include "assets/art/catalogue.h"

#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmo-store-pictures FILE\n");
        return 2;
    }
    std::vector<velmo::art::PackedPicture> first, later;
    for (const velmo::art::PictureRun& run : velmo::art::catalogue()) {
        if (run.folder.empty())
            continue;   // reel strips are composed of the symbols' pictures
        for (int index = run.first; index <= run.last; ++index)
            (velmo::art::opensWithTable(run.list, index) ? first : later)
                .push_back({velmo::art::storedName(run.list, index),
                            velmo::art::renderFromSource(run.list, index, QSize(run.width, run.height))});
    }
    first.insert(first.end(), later.begin(), later.end());
    const QByteArray pack = velmo::art::packPictures(first);
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (pack.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(pack) != pack.size() || !file.commit()) {
        std::fprintf(stderr, "velmo-store-pictures: cannot store the pictures in %s\n", argv[1]);
        return 1;
    }
    return 0;
}
