// SPDX-License-Identifier: MIT
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "qt_test_classes.h"
#include "ring_renderer.h"

Q_DECLARE_METATYPE(Rgb)

// So that QCOMPARE prints a colour's channels when it fails.
char *toString(const Rgb &c) {
    return QTest::toString(QStringLiteral("(%1, %2, %3)").arg(c.r).arg(c.g).arg(c.b));
}
char *toString(const Rgba &c) {
    return QTest::toString(QStringLiteral("(%1, %2, %3, %4)").arg(c.r).arg(c.g).arg(c.b).arg(c.a));
}

namespace {

constexpr int kGrey = 0, kBlue = 1, kRed = 2, kGreen = 3;
constexpr std::array kColourNames{"grey", "blue", "red", "green"};

// How far a rendering by the shading rule may stray from the reference pictures, which were
// limited to 256 colours: not at all on the ground, the flat top and inside the shadows.
constexpr int kExact = 0;
constexpr int kSlope = 36;
constexpr int kStreak = 55;  // the highlight streaks and the outermost pixel toward the light

struct Run {
    int first, last, value, tolerance;
};

// The grey picture along its two diagonals, in runs of k.
constexpr Run kMainDiagonal[] = {
    {0, 6, 0, kExact},      {7, 7, 99, kStreak},   {8, 8, 177, kSlope},   {9, 9, 244, kStreak},
    {10, 10, 203, kStreak}, {11, 11, 128, kSlope}, {12, 15, 128, kExact}, {16, 16, 116, kSlope},
    {17, 17, 84, kSlope},   {18, 18, 43, kSlope},  {19, 19, 0, kSlope},   {20, 29, 0, kExact},
    {30, 30, 124, kSlope},  {31, 31, 155, kSlope}, {32, 32, 171, kSlope}, {33, 33, 234, kStreak},
    {34, 34, 234, kStreak}, {35, 35, 139, kSlope}, {36, 39, 128, kExact}, {40, 40, 124, kSlope},
    {41, 41, 91, kSlope},   {42, 42, 43, kSlope},  {43, 51, 0, kExact},
};
constexpr Run kOtherDiagonal[] = {
    // pixel (51 - k, k)
    {0, 6, 0, kExact},     {7, 7, 18, kSlope},    {8, 8, 91, kSlope},    {9, 9, 116, kSlope},
    {10, 10, 124, kSlope}, {11, 15, 128, kExact}, {16, 16, 124, kSlope}, {17, 17, 124, kSlope},
    {18, 18, 107, kSlope}, {19, 19, 84, kSlope},  {20, 20, 34, kSlope},  {21, 21, 18, kSlope},
    {22, 29, 0, kExact},   {30, 30, 18, kSlope},  {31, 31, 43, kSlope},  {32, 32, 91, kSlope},
    {33, 33, 107, kSlope}, {34, 34, 124, kSlope}, {35, 35, 124, kSlope}, {36, 40, 128, kExact},
    {41, 41, 124, kSlope}, {42, 42, 107, kSlope}, {43, 43, 84, kSlope},  {44, 44, 11, kSlope},
    {45, 51, 0, kExact},
};

// Pixels of the main diagonal in all four pictures: grey, blue, red, green.
struct ColouredPixel {
    int k;
    std::array<Rgb, 4> colours;
    int tolerance;
};
constexpr ColouredPixel kDiagonalPixels[] = {
    {8, {{{177, 177, 177}, {1, 1, 248}, {248, 1, 1}, {1, 194, 1}}}, kSlope},
    {9, {{{244, 244, 244}, {147, 147, 253}, {253, 147, 147}, {146, 250, 146}}}, kStreak},
    {13, {{{128, 128, 128}, {0, 0, 179}, {179, 0, 0}, {0, 141, 0}}}, kExact},
    {17, {{{84, 84, 84}, {0, 0, 116}, {116, 0, 0}, {0, 92, 0}}}, kSlope},
    {20, {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}, kExact},
    {31, {{{155, 155, 155}, {1, 1, 220}, {220, 1, 1}, {0, 171, 0}}}, kSlope},
    {34, {{{234, 234, 234}, {147, 147, 253}, {253, 147, 147}, {151, 240, 151}}}, kStreak},
    {41, {{{91, 91, 91}, {0, 0, 123}, {123, 0, 0}, {0, 98, 0}}}, kSlope},
    {45, {{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}, kExact},
};

QString ToText(Rgb c) { return QStringLiteral("(%1, %2, %3)").arg(c.r).arg(c.g).arg(c.b); }

int Distance(Rgb a, Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Distance of pixel (x, y)'s centre from the ring's centre, in pixels of a 52-pixel picture.
double CentreRadius(int x, int y, int size) {
    const double scale = double(kRingPictureSize) / size;
    return std::hypot((x + 0.5) * scale - 26, (y + 0.5) * scale - 26);
}

}  // namespace

class RingRendererTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        pictures_ = RenderRingPictures();
        doubled_ = RenderRingPictures(2 * kRingPictureSize);
    }

    void matchesTheReferenceValues_data() {
        QTest::addColumn<int>("picture");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<Rgb>("expected");
        QTest::addColumn<int>("tolerance");
        for (const Run &run : kMainDiagonal) {
            for (int k = run.first; k <= run.last; ++k) {
                const auto v = static_cast<std::uint8_t>(run.value);
                QTest::addRow("grey picture, main diagonal (%d, %d)", k, k)
                    << kGrey << k << k << Rgb{v, v, v} << run.tolerance;
            }
        }
        for (const Run &run : kOtherDiagonal) {
            for (int k = run.first; k <= run.last; ++k) {
                const auto v = static_cast<std::uint8_t>(run.value);
                QTest::addRow("grey picture, other diagonal (%d, %d)", 51 - k, k)
                    << kGrey << 51 - k << k << Rgb{v, v, v} << run.tolerance;
            }
        }
        for (const ColouredPixel &pixel : kDiagonalPixels) {
            for (int v = 0; v < 4; ++v) {
                QTest::addRow("%s picture, pixel checked in every colour (%d, %d)", kColourNames[v],
                              pixel.k, pixel.k)
                    << v << pixel.k << pixel.k << pixel.colours[v] << pixel.tolerance;
            }
        }
    }

    void matchesTheReferenceValues() {
        QFETCH(int, picture);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(Rgb, expected);
        QFETCH(int, tolerance);
        const Rgb actual = pictures_[picture].At(x, y);
        QVERIFY2(Distance(actual, expected) <= tolerance, qPrintable(ToText(actual)));
    }

    void groundAndHoleAreBlackInEveryPicture_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        for (auto [x, y] : {std::pair{0, 0},
                            {51, 51},
                            {25, 25},
                            {26, 26},
                            {20, 20},
                            {45, 45},
                            {18, 0},
                            {33, 0},
                            {0, 18},
                            {0, 33}}) {
            QTest::addRow("(%d, %d)", x, y) << x << y;
        }
    }

    void groundAndHoleAreBlackInEveryPicture() {
        QFETCH(int, x);
        QFETCH(int, y);
        for (const RingImage &picture : pictures_) QCOMPARE(picture.At(x, y), Rgb{});
    }

    // Every pixel whose centre lies on the flat top, 14 to 20 pixels out, shows the body
    // colour: exactly where all its samples fall on the flat top, within 2 levels at the inner
    // border, where some samples fall on the rounded edge. At either ratio.
    void flatTopShowsTheBodyColour() {
        for (const auto *set : {&pictures_, &doubled_}) {
            for (int v = 0; v < 4; ++v) {
                const RingImage &picture = (*set)[v];
                int exact = 0;
                for (int y = 0; y < picture.size; ++y) {
                    for (int x = 0; x < picture.size; ++x) {
                        const double rho = CentreRadius(x, y, picture.size);
                        if (rho < 14.0 || rho > 20.0) continue;
                        const Rgb c = picture.At(x, y);
                        if (rho > 14.6 && rho < 19.9) {
                            ++exact;
                            QCOMPARE(c, kRingBodyColours[v]);
                        } else {
                            QVERIFY2(Distance(c, kRingBodyColours[v]) <= 2, qPrintable(ToText(c)));
                        }
                    }
                }
                QVERIFY(exact > 0);
            }
        }
    }

    void eachPictureIsItsOwnMirrorImageAcrossTheDiagonal() {
        for (const auto *set : {&pictures_, &doubled_}) {
            for (const RingImage &picture : *set) {
                for (int y = 0; y < picture.size; ++y) {
                    for (int x = 0; x < y; ++x) QCOMPARE(picture.At(x, y), picture.At(y, x));
                }
            }
        }
    }

    void redIsBlueWithRedAndBlueExchanged() {
        for (const auto *set : {&pictures_, &doubled_}) {
            const RingImage &red = (*set)[kRed], &blue = (*set)[kBlue];
            for (std::size_t i = 0; i < red.pixels.size(); ++i) {
                const Rgb r = red.pixels[i], b = blue.pixels[i];
                QCOMPARE((Rgb{r.b, r.g, r.r}), b);
            }
        }
    }

    // The outer circle touches each side of the picture from position 19 to 32; on the top and
    // left sides those pixels are lit, the bottom and right ones lie in the rim's shadow.
    void ringTouchesEverySideFrom19To32() {
        for (const RingImage &picture : pictures_) {
            for (int i = 0; i < kRingPictureSize; ++i) {
                const bool ring = i >= 19 && i <= 32;
                QCOMPARE(picture.At(i, 0) != Rgb{}, ring);
                QCOMPARE(picture.At(0, i) != Rgb{}, ring);
                if (!ring) {
                    QCOMPARE(picture.At(i, 51), Rgb{});
                    QCOMPARE(picture.At(51, i), Rgb{});
                }
            }
        }
    }

    // The hole: 88 pixels have their centres within 5.15 pixels of the centre. All are pure
    // ground but the four on the lower right at 5.148, which the 5.6-pixel hole lets the inner
    // wall light by a few levels (those on the upper left lie in the wall's shadow).
    void holeIsBlack() {
        for (const RingImage &picture : pictures_) {
            int black = 0, boundary = 0;
            for (int y = 0; y < kRingPictureSize; ++y) {
                for (int x = 0; x < kRingPictureSize; ++x) {
                    const double rho = CentreRadius(x, y, kRingPictureSize);
                    if (rho > 5.15) continue;
                    const Rgb c = picture.At(x, y);
                    if (c == Rgb{}) {
                        ++black;
                    } else {
                        ++boundary;
                        QVERIFY2(rho > 5.1 && Distance(c, Rgb{}) <= 16, qPrintable(ToText(c)));
                    }
                }
            }
            QCOMPARE(black, 84);
            QCOMPARE(boundary, 4);
        }
    }

    void ratioTwoRendersTheRingOnTwiceThePixels() {
        for (const RingImage &fine : doubled_) {
            QCOMPARE(fine.size, 104);
            QCOMPARE(fine.pixels.size(), std::size_t{104 * 104});
            for (auto [x, y] : {std::pair{0, 0}, {103, 103}, {51, 51}, {52, 52}, {40, 40}}) {
                QCOMPARE(fine.At(x, y), Rgb{});
            }
        }
    }

    // The icon is the blue picture freed from its black ground: opaque and the same where all
    // of a pixel's samples fall on the ring, shadows included; clear where none does; and at
    // the edges, laid over black, the picture again to within rounding.
    void iconIsTheBluePictureWithoutItsGround_data() {
        QTest::addColumn<int>("size");
        for (int size : {16, 52, 256}) QTest::addRow("%d", size) << size;
    }

    void iconIsTheBluePictureWithoutItsGround() {
        QFETCH(int, size);
        const RingIconImage icon = RenderRingIcon(size);
        const RingImage blue = RenderRingPictures(size)[kBlue];
        QCOMPARE(icon.pixels.size(), std::size_t(size * size));
        QCOMPARE(icon.At(0, 0), Rgba{});
        QCOMPARE(icon.At(size / 2, size / 2), Rgba{});
        int opaque = 0, edge = 0, clear = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const Rgba c = icon.At(x, y);
                const Rgb picture = blue.At(x, y);
                QCOMPARE(c, icon.At(y, x));
                const int samples = int(std::lround(c.a * 16 / 255.0));
                QCOMPARE(int(c.a), int(std::floor(255 * samples / 16.0 + 0.5)));
                // A pixel lies wholly on the ring, or wholly off it, once its centre is more
                // than half its diagonal inside, or outside, both circles.
                const double rho = CentreRadius(x, y, size), half_diagonal = 0.71 * 52 / size;
                if (rho > 5.6 + half_diagonal && rho < 26 - half_diagonal) QCOMPARE(samples, 16);
                if (rho < 5.6 - half_diagonal || rho > 26 + half_diagonal) QCOMPARE(samples, 0);
                if (samples == 16) {
                    ++opaque;
                    QCOMPARE((Rgb{c.r, c.g, c.b}), picture);
                } else if (samples == 0) {
                    ++clear;
                    QCOMPARE(c, Rgba{});
                    QCOMPARE(picture, Rgb{});
                } else {
                    ++edge;
                    const auto over_black = [&](int channel) {
                        return std::uint8_t(std::floor(channel * samples / 16.0 + 0.5));
                    };
                    const Rgb laid{over_black(c.r), over_black(c.g), over_black(c.b)};
                    QVERIFY2(Distance(laid, picture) <= 1, qPrintable(ToText(laid)));
                }
            }
        }
        QVERIFY(opaque > 0 && edge > 0 && clear > 0);
    }

private:
    std::array<RingImage, 4> pictures_;
    std::array<RingImage, 4> doubled_;
};

HOOPWEND_QT_GUILESS_TEST(RingRendererTest);
#include "ring_renderer_test.moc"
