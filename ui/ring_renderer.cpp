// SPDX-License-Identifier: MIT
#include "ring_renderer.h"

#include <algorithm>
#include <cmath>

namespace {

// The ring's profile, by distance from the centre in picture pixels (a 52-pixel picture).
constexpr double kHoleRadius = 5.6;       // inside: the black hole
constexpr double kInnerEdgeStart = 7.0;   // 5.6 to 7: a steep inner wall
constexpr double kFlatTopStart = 14.0;    // 7 to 14: the inner rounded edge
constexpr double kOuterEdgeStart = 20.5;  // 14 to 20.5: the flat top
constexpr double kOuterRadius = 26.0;     // 20.5 to 26: the outer rounded edge
constexpr double kInnerEdgeRadius = kFlatTopStart - kInnerEdgeStart;
constexpr double kOuterEdgeRadius = kOuterRadius - kOuterEdgeStart;
constexpr double kWallTilt = 80.0 * 3.14159265358979323846 / 180.0;

// Toward the light: the upper left, 45 degrees above the picture plane.
constexpr double kLightXY = -0.5;
constexpr double kLightZ = 0.7071;
constexpr double kHighlightPeak = 216.0;

constexpr int kSamplesPerAxis = 4;

// What a point of the surface reflects: the body colour is scaled by `shade`, and `highlight`
// is added to every channel.
struct Light {
    double shade = 0;
    double highlight = 0;
};

double Pow20(double x) {
    const double x2 = x * x, x4 = x2 * x2, x5 = x4 * x;
    const double x10 = x5 * x5;
    return x10 * x10;
}

bool OnRing(double rho) { return rho >= kHoleRadius && rho <= kOuterRadius; }

// dx, dy: the sample's offset from the centre, in picture pixels.
Light LightAt(double dx, double dy) {
    const double rho = std::hypot(dx, dy);
    if (!OnRing(rho)) return {};
    double sin_tilt = 0;
    double facing = 1;  // +1: the slope faces away from the centre, -1: toward it
    if (rho < kInnerEdgeStart) {
        sin_tilt = std::sin(kWallTilt);
        facing = -1;
    } else if (rho < kFlatTopStart) {
        sin_tilt = (kFlatTopStart - rho) / kInnerEdgeRadius;
        facing = -1;
    } else if (rho > kOuterEdgeStart) {
        sin_tilt = (rho - kOuterEdgeStart) / kOuterEdgeRadius;
    }
    const double cos_tilt = std::sqrt(std::max(0.0, 1 - sin_tilt * sin_tilt));
    const double nx = facing * dx / rho * sin_tilt;
    const double ny = facing * dy / rho * sin_tilt;
    const double nz = cos_tilt;
    const double n_dot_l = kLightXY * (nx + ny) + kLightZ * nz;
    if (n_dot_l <= 0) return {};
    const double mirror = std::max(0.0, 2 * n_dot_l * nz - kLightZ);
    return {n_dot_l / kLightZ, kHighlightPeak * Pow20(mirror)};
}

constexpr int kSamplesPerPixel = kSamplesPerAxis * kSamplesPerAxis;

std::uint8_t Mean(double sum, int count = kSamplesPerPixel) {
    return static_cast<std::uint8_t>(std::floor(sum / count + 0.5));
}

// Where sample (sx, sy) of pixel (x, y) lies, as its offset from the centre in picture pixels.
struct SamplePoint {
    double dx, dy;
};
SamplePoint SampleAt(int x, int y, int sx, int sy, int size) {
    const double picture_pixels_per_pixel = double(kRingPictureSize) / size;
    const double centre = kRingPictureSize / 2.0;
    return {(x + (sx + 0.5) / kSamplesPerAxis) * picture_pixels_per_pixel - centre,
            (y + (sy + 0.5) / kSamplesPerAxis) * picture_pixels_per_pixel - centre};
}

// The pictures are rendered channel by channel below: the grey body has three equal channels,
// and each coloured body exactly one that is not zero, blue's blue, red's red and green's
// green. A body colour of another kind would need a shade for each of its channels.
constexpr bool IsGrey(Rgb c) { return c.r > 0 && c.r == c.g && c.g == c.b; }
constexpr bool OnlyRed(Rgb c) { return c.r > 0 && c.g == 0 && c.b == 0; }
constexpr bool OnlyGreen(Rgb c) { return c.r == 0 && c.g > 0 && c.b == 0; }
constexpr bool OnlyBlue(Rgb c) { return c.r == 0 && c.g == 0 && c.b > 0; }
static_assert(IsGrey(kRingBodyColours[0]) && OnlyBlue(kRingBodyColours[1]) &&
                  OnlyRed(kRingBodyColours[2]) && OnlyGreen(kRingBodyColours[3]),
              "each body colour must be grey or have exactly its own one channel");

}  // namespace

std::array<RingImage, 4> RenderRingPictures(int size) {
    std::array<RingImage, 4> pictures;
    for (RingImage &picture : pictures) {
        picture.size = size;
        picture.pixels.resize(static_cast<std::size_t>(size * size));
    }
    const auto body = [](int value) { return kRingBodyColours[static_cast<std::size_t>(value)]; };
    const double grey = body(0).r, blue = body(1).b, red = body(2).r, green = body(3).g;

    // Every picture is the same ring in another colour, and its own mirror image across the
    // diagonal from the upper left: the light is worked out once per sample of one half, and
    // each channel is either the body colour's shade plus the highlight or the highlight alone.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x <= y; ++x) {
            double highlight = 0, grey_sum = 0, blue_sum = 0, red_sum = 0, green_sum = 0;
            for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
                for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
                    const SamplePoint point = SampleAt(x, y, sx, sy, size);
                    const Light light = LightAt(point.dx, point.dy);
                    const auto channel = [&](double colour) {
                        return std::min(255.0, colour * light.shade + light.highlight);
                    };
                    highlight += channel(0);
                    grey_sum += channel(grey);
                    blue_sum += channel(blue);
                    red_sum += channel(red);
                    green_sum += channel(green);
                }
            }
            const std::uint8_t white = Mean(highlight);
            const std::uint8_t g = Mean(grey_sum);
            const std::array<Rgb, 4> colours{{
                {g, g, g},
                {white, white, Mean(blue_sum)},
                {Mean(red_sum), white, white},
                {white, Mean(green_sum), white},
            }};
            for (std::size_t v = 0; v < pictures.size(); ++v) {
                auto &pixels = pictures[v].pixels;
                pixels[static_cast<std::size_t>(y * size + x)] = colours[v];
                pixels[static_cast<std::size_t>(x * size + y)] = colours[v];
            }
        }
    }
    return pictures;
}

RingIconImage RenderRingIcon(int size) {
    RingIconImage icon{size, std::vector<Rgba>(static_cast<std::size_t>(size * size))};
    const double blue = kRingBodyColours[1].b;  // ring value 1, the colour of a solved board
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int covered = 0;
            double highlight = 0, blue_sum = 0;
            for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
                for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
                    const SamplePoint point = SampleAt(x, y, sx, sy, size);
                    if (!OnRing(std::hypot(point.dx, point.dy))) continue;
                    const Light light = LightAt(point.dx, point.dy);
                    ++covered;
                    highlight += std::min(255.0, light.highlight);
                    blue_sum += std::min(255.0, blue * light.shade + light.highlight);
                }
            }
            if (covered == 0) continue;
            const std::uint8_t white = Mean(highlight, covered);
            icon.pixels[static_cast<std::size_t>(y * size + x)] = {
                white, white, Mean(blue_sum, covered), Mean(255.0 * covered, kSamplesPerPixel)};
        }
    }
    return icon;
}
