// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Renders the ring pictures by shading a ring seen from straight above, lit from the upper
// left. Plain C++: the window wraps the pixels; tests and tools read them directly.

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

inline constexpr int kRingPictureSize = 52;  // pixels at a device pixel ratio of 1

// The colour of each picture's flat top, indexed by ring value: grey, blue, red, green.
inline constexpr std::array<Rgb, 4> kRingBodyColours{{
    {128, 128, 128},
    {0, 0, 179},
    {179, 0, 0},
    {0, 141, 0},
}};

// A square picture, row-major.
struct RingImage {
    int size = 0;
    std::vector<Rgb> pixels;
    Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y * size + x)]; }
};

// The four pictures, indexed by ring value, rendered on `size` by `size` pixels: the same ring
// sampled on finer pixels, so 104 gives a sharp picture for a screen of ratio 2.
std::array<RingImage, 4> RenderRingPictures(int size = kRingPictureSize);

// A colour with its opacity, 0 transparent to 255 opaque; the colour is not premultiplied.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba &, const Rgba &) = default;
};

struct RingIconImage {
    int size = 0;
    std::vector<Rgba> pixels;  // row-major
    Rgba At(int x, int y) const { return pixels[static_cast<std::size_t>(y * size + x)]; }
};

// The program's icon: the blue ring on a transparent ground, on the same samples as the
// pictures. A pixel's opacity is the share of its samples that fall on the ring, shadows
// included, and its colour the mean of those samples alone, so that the edge fades into any
// ground rather than into black.
RingIconImage RenderRingIcon(int size);
