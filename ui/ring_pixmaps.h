// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPixmap>

#include <array>

#include "built_in_image.h"
#include "ring_renderer.h"

QImage ToQImage(const RingImage &image);
QImage ToQImage(const RingIconImage &icon);  // with its transparency, not premultiplied
// The image over the program's own pixels, copying nothing.
QImage ToQImage(const BuiltInImage &image, QImage::Format format);

// The four ring pictures, indexed by ring value, rendered for a screen of the given device
// pixel ratio: sharp at that ratio, and 52 by 52 device-independent pixels at every ratio.
std::array<QPixmap, 4> RenderRingPixmaps(qreal device_pixel_ratio);
