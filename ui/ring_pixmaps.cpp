// SPDX-License-Identifier: MIT
#include "ring_pixmaps.h"

#include <cmath>

#include "ring_icon_built_in.h"
#include "ring_pictures_built_in.h"

namespace {

// The pictures the program was built with for this size, or null.
const BuiltInImage *BuiltInPictures(int size) {
    for (const auto &pictures : kRingPictures) {
        // The four pictures of a row share one size, so the first speaks for the row; the result
        // points at it and is indexed by ring value.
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
            // qRgb sets the top byte to 0xff, as RGB32 requires.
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
    // The const pointer makes QImage read-only over these pixels: they must outlive it, and
    // writing to it detaches a copy first. A row of 52 pixels is 208 bytes.
    return QImage(reinterpret_cast<const uchar *>(image.pixels), image.size, image.size,
                  image.size * static_cast<qsizetype>(sizeof *image.pixels), format);
}

std::array<QImage, 4> RingPictureImages(int size) {
    std::array<QImage, 4> images;
    if (const BuiltInImage *built_in = BuiltInPictures(size)) {
        for (std::size_t v = 0; v < images.size(); ++v) {
            images[v] = ToQImage(built_in[v], QImage::Format_RGB32);
        }
        return images;
    }
    const std::array<RingImage, 4> rendered = RenderRingPictures(size);
    for (std::size_t v = 0; v < images.size(); ++v) images[v] = ToQImage(rendered[v]);
    return images;
}

std::array<QPixmap, 4> RenderRingPixmaps(qreal device_pixel_ratio) {
    // Rounded to whole pixels: a ratio of 1.25 gives 65, and 1.1 gives 57.2, hence 57.
    const int size = static_cast<int>(std::lround(kRingPictureSize * device_pixel_ratio));
    const std::array<QImage, 4> images = RingPictureImages(size);
    std::array<QPixmap, 4> pixmaps;
    for (std::size_t v = 0; v < pixmaps.size(); ++v) {
        pixmaps[v] = QPixmap::fromImage(images[v]);
        // The ratio comes from the rounded size, not from the argument: 57 pixels get 57/52, about
        // 1.096, so the picture measures exactly 52 device-independent pixels. With 1.1 it would
        // fall short of the cell, as it is painted unscaled.
        pixmaps[v].setDevicePixelRatio(static_cast<qreal>(size) / kRingPictureSize);
    }
    return pixmaps;
}

// Kept in its own format, so that the window manager gets the pixels exactly as rendered.
QIcon RingIcon() {
    QIcon icon;
    for (const BuiltInImage &image : kRingIcon) {
        // Each call adds one more size to the same icon, from which QIcon picks the one that suits
        // a request.
        icon.addPixmap(
            QPixmap::fromImage(ToQImage(image, QImage::Format_ARGB32), Qt::NoFormatConversion));
    }
    return icon;
}
