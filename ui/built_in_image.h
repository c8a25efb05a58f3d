// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// A picture rendered when the program was built and compiled into it, so that showing it reads
// no file and decodes nothing: `size` by `size` 32-bit pixels, row by row, in the layout of a
// QImage of format RGB32 (0xffRRGGBB) or ARGB32 (0xAARRGGBB).
struct BuiltInImage {
    int size;
    const std::uint32_t *pixels;
};
