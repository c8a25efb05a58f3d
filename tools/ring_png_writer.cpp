// SPDX-License-Identifier: MIT
// Writes the ring pictures as PNG files, for a person to look at and for the program's icon.
//   ring_png_writer pictures DIR        grey, blue, red and green at ratios 1 and 2
//   ring_png_writer icon DIR SIZE...    the blue ring on a transparent ground as hoopwend-SIZE.png
#include <QDir>
#include <QString>

#include <cstdio>
#include <string>

#include "ring_pixmaps.h"
#include "ring_renderer.h"

namespace {

bool Save(const QImage &image, const QDir &dir, const QString &name) {
    const QString path = dir.filePath(name);
    if (image.save(path, "PNG")) return true;
    std::fprintf(stderr, "ring_png_writer: cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char *argv[]) {
    const std::string mode = argc > 2 ? argv[1] : "";
    if (mode != "pictures" && mode != "icon") {
        std::fprintf(stderr, "usage: %s pictures DIR | icon DIR SIZE...\n", argv[0]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[2]));
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "ring_png_writer: cannot make %s\n", argv[2]);
        return 1;
    }
    bool ok = true;
    if (mode == "pictures") {
        const char *names[] = {"grey", "blue", "red", "green"};
        for (int ratio : {1, 2}) {
            const auto pictures = RenderRingPictures(kRingPictureSize * ratio);
            for (std::size_t v = 0; v < pictures.size(); ++v) {
                ok &= Save(ToQImage(pictures[v]), dir,
                           QStringLiteral("%1@%2x.png").arg(names[v]).arg(ratio));
            }
        }
    } else {
        for (int i = 3; i < argc; ++i) {
            const int size = std::stoi(argv[i]);
            ok &= Save(ToQImage(RenderRingIcon(size)), dir,
                       QStringLiteral("hoopwend-%1.png").arg(size));
        }
    }
    return ok ? 0 : 1;
}
