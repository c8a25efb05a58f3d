// SPDX-License-Identifier: MIT
// The pictures the program is built with stand for the renderer: they must be its pixels exactly.
#include <QTest>

#include "ring_icon_built_in.h"
#include "ring_pixmaps.h"
#include "ring_renderer.h"

class RingPixmapsTest : public QObject {
    Q_OBJECT

private slots:
    void windowIconIsTheRenderersAtEverySize() {
        for (const BuiltInImage &image : kRingIcon) {
            QCOMPARE(ToQImage(image, QImage::Format_ARGB32), ToQImage(RenderRingIcon(image.size)));
        }
    }
};

QTEST_MAIN(RingPixmapsTest)
#include "ring_pixmaps_test.moc"
