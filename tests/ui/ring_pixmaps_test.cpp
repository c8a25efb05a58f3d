// SPDX-License-Identifier: MIT
// The pictures the program is built with stand for the renderer: the board pictures at ratios 1
// and 2 and the window's icon must be its pixels exactly, and other ratios still get rendered.
#include <QTest>

#include <cmath>

#include "ring_icon_built_in.h"
#include "ring_pixmaps.h"
#include "ring_renderer.h"

class RingPixmapsTest : public QObject {
    Q_OBJECT

private slots:
    void picturesAreTheRenderersAtEveryRatio_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("size");
        QTest::addRow("1, built in") << qreal(1) << 52;
        QTest::addRow("2, built in") << qreal(2) << 104;
        QTest::addRow("1.5, rendered") << qreal(1.5) << 78;
        QTest::addRow("1.25, rendered") << qreal(1.25) << 65;
    }

    void picturesAreTheRenderersAtEveryRatio() {
        QFETCH(qreal, ratio);
        QFETCH(int, size);
        const std::array<QPixmap, 4> pixmaps = RenderRingPixmaps(ratio);
        const std::array<RingImage, 4> rendered = RenderRingPictures(size);
        for (std::size_t v = 0; v < pixmaps.size(); ++v) {
            QCOMPARE(pixmaps[v].deviceIndependentSize(), QSizeF(52, 52));
            QImage expected = ToQImage(rendered[v]);
            expected.setDevicePixelRatio(pixmaps[v].devicePixelRatio());
            QCOMPARE(pixmaps[v].toImage(), expected);
        }
    }

    void windowIconIsTheRenderersAtEverySize() {
        for (const BuiltInImage &image : kRingIcon) {
            QCOMPARE(ToQImage(image, QImage::Format_ARGB32), ToQImage(RenderRingIcon(image.size)));
        }
    }
};

QTEST_MAIN(RingPixmapsTest)
#include "ring_pixmaps_test.moc"
