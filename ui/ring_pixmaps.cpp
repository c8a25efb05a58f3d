// SPDX-License-Identifier: MIT
#include "ring_pixmaps.h"

#include <cmath>

#include "ring_pictures_built_in.h"

namespace {

// The pictures the program was built with for this size, or null: screens of ratio 1 and 2
// show them without rendering anything at start.
const BuiltInImage *BuiltInPictures(int size) {
    for (const auto &pictures : kRingPictures) {
        if (pictures[0].size == size) return pictures;
    }
    return nullptr;
}

}  // namespace

QImage ToQImage(const RingImage &image) {
    QImage result(image.size, image.size, QImage::Format_RGB32);
    for (int y = 0; y < image.size; ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < image.size; ++x) {
            const Rgb c = image.At(x, y);
            line[x] = qRgb(c.r, c.g, c.b);
        }
    }
    return result;
}

QImage ToQImage(const RingIconImage &icon) {
    QImage result(icon.size, icon.size, QImage::Format_ARGB32);
    for (int y = 0; y < icon.size; ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < icon.size; ++x) {
            const Rgba c = icon.At(x, y);
            line[x] = qRgba(c.r, c.g, c.b, c.a);
        }
    }
    return result;
}

QImage ToQImage(const BuiltInImage &image, QImage::Format format) {
    return QImage(reinterpret_cast<const uchar *>(image.pixels), image.size, image.size,
                  image.size * static_cast<qsizetype>(sizeof *image.pixels), format);
}

std::array<QPixmap, 4> RenderRingPixmaps(qreal device_pixel_ratio) {
    const int size = static_cast<int>(std::lround(kRingPictureSize * device_pixel_ratio));
    const BuiltInImage *built_in = BuiltInPictures(size);
    std::array<RingImage, 4> rendered;
    if (built_in == nullptr) rendered = RenderRingPictures(size);
    std::array<QPixmap, 4> pixmaps;
    for (std::size_t v = 0; v < pixmaps.size(); ++v) {
        pixmaps[v] =
            QPixmap::fromImage(built_in != nullptr ? ToQImage(built_in[v], QImage::Format_RGB32)
                                                   : ToQImage(rendered[v]));
        pixmaps[v].setDevicePixelRatio(static_cast<qreal>(size) / kRingPictureSize);
    }
    return pixmaps;
}
