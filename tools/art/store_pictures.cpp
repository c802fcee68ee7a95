// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// velmo-store-pictures FILE: every picture at its nominal size, rendered from its vector source and
// packed into FILE as the program holds it ready-made, those the table opens with first. Run by
// the build.
#include "assets/art/art.h"
#include "assets/art/catalogue.h"
#include "table/control_map.h"

#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

namespace {

// The whole pixels of the cabinet inside each reel window. Whenever the table shows, the reels
// cover them, so they are stored as pieces of their own after every other picture: the pages
// that hold them are never read.
std::vector<QRect> coveredByTheReels()
{
    std::vector<QRect> covered;
    for (std::string_view name : velmo::kReelWindows)
        if (const velmo::ControlDefinition* window = velmo::findControl(name)) {
            const auto pixels = [](int twips, bool up) {
                return up ? (twips + velmo::kTwipsPerPixel - 1) / velmo::kTwipsPerPixel : twips / velmo::kTwipsPerPixel;
            };
            covered.push_back(QRect(QPoint(pixels(window->left, true), pixels(window->top, true)),
                                    QPoint(pixels(window->left + window->width, false) - 1,
                                           pixels(window->top + window->height, false) - 1)));
        }
    return covered;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmo-store-pictures FILE\n");
        return 2;
    }
    std::vector<velmo::art::PackedPicture> first, later, last;
    for (const velmo::art::PictureRun& run : velmo::art::catalogue()) {
        if (run.folder.empty())
            continue;   // reel strips are composed of the symbols' pictures
        for (int index = run.first; index <= run.last; ++index) {
            const QString name = velmo::art::storedName(run.list, index);
            const QImage image = velmo::art::renderFromSource(run.list, index, QSize(run.width, run.height));
            auto& place = velmo::art::opensWithTable(run.list, index) ? first : later;
            if (run.list != "cabinet") {
                place.push_back({name, image, QPoint(0, 0)});
                continue;
            }
            const velmo::art::CutPicture cut = velmo::art::cutApart(image, coveredByTheReels());
            for (const velmo::art::PicturePiece& piece : cut.kept)
                place.push_back({name, piece.image, piece.at});
            for (const velmo::art::PicturePiece& piece : cut.apart)
                last.push_back({name, piece.image, piece.at});
        }
    }
    first.insert(first.end(), later.begin(), later.end());
    first.insert(first.end(), last.begin(), last.end());
    const QByteArray pack = velmo::art::packPictures(first);
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (pack.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(pack) != pack.size() || !file.commit()) {
        std::fprintf(stderr, "velmo-store-pictures: cannot store the pictures in %s\n", argv[1]);
        return 1;
    }
    return 0;
}
