// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <array>

#include "built_in_image.h"
#include "ring_renderer.h"

QImage ToQImage(const RingImage &image);
QImage ToQImage(const RingIconImage &icon);  // with its transparency, not premultiplied
// The image over the program's own pixels, copying nothing.
QImage ToQImage(const BuiltInImage &image, QImage::Format format);

// The four board pictures of `size` by `size` pixels, indexed by ring value. The program is
// built with those for screens of ratio 1 and 2 (52 and 104 pixels): they are images over its
// own pixels, copying nothing. Other sizes are rendered.
std::array<QImage, 4> RingPictureImages(int size);

// The four ring pictures, indexed by ring value, for a screen of the given device pixel ratio:
// sharp at that ratio, and 52 by 52 device-independent pixels at every ratio.
std::array<QPixmap, 4> RenderRingPixmaps(qreal device_pixel_ratio);

// The window's icon, the blue ring on a transparent ground, at the sizes window managers ask
// for, as the program was built with it: no image file is read and no image plugin loaded.
QIcon RingIcon();
