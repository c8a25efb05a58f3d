// SPDX-License-Identifier: MIT
// The pictures the program is built with stand for the renderer: the board pictures at ratios 1
// and 2 and the window's icon must be its pixels exactly, and other ratios still get rendered.
#include <QTest>

#include <cmath>

#include "qt_test_classes.h"
#include "ring_pixmaps.h"
#include "ring_renderer.h"

class RingPixmapsTest : public QObject {
    Q_OBJECT

private slots:
    void picturesAreTheRenderersAtEveryRatio_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("builtIn");
        QTest::addRow("1, built in") << qreal(1) << 52 << true;
        QTest::addRow("2, built in") << qreal(2) << 104 << true;
        QTest::addRow("1.5, rendered") << qreal(1.5) << 78 << false;
        QTest::addRow("1.25, rendered") << qreal(1.25) << 65 << false;
    }

    void picturesAreTheRenderersAtEveryRatio() {
        QFETCH(qreal, ratio);
        QFETCH(int, size);
        QFETCH(bool, builtIn);
        const std::array<QPixmap, 4> pixmaps = RenderRingPixmaps(ratio);
        const std::array<RingImage, 4> rendered = RenderRingPictures(size);
        // Pictures the program was built with lie over its own pixels, the same at every call,
        // so screens of ratio 1 and 2 render nothing at start; others are new every time.
        const std::array<QImage, 4> images = RingPictureImages(size);
        const std::array<QImage, 4> again = RingPictureImages(size);
        for (std::size_t v = 0; v < pixmaps.size(); ++v) {
            const QImage expected = ToQImage(rendered[v]);
            QCOMPARE(images[v], expected);
            QCOMPARE(images[v].constBits() == again[v].constBits(), builtIn);
            QCOMPARE(pixmaps[v].deviceIndependentSize(), QSizeF(52, 52));
            QImage shown = pixmaps[v].toImage();
            shown.setDevicePixelRatio(1);
            QCOMPARE(shown, expected);
        }
    }

    void windowIconIsTheRenderersAtEverySize() {
        const QIcon icon = RingIcon();
        const QList<QSize> sizes{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
        QCOMPARE(icon.availableSizes(), sizes);
        for (const QSize &size : sizes) {
            QCOMPARE(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32),
                     ToQImage(RenderRingIcon(size.width())));
        }
    }
};

HOOPWEND_QT_TEST(RingPixmapsTest);
#include "ring_pixmaps_test.moc"
