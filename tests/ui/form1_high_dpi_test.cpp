// SPDX-License-Identifier: MIT
// The window on a screen of device pixel ratio 2 (run with QT_SCALE_FACTOR=2): the layout stays
// in device-independent pixels and every cell shows a ring rendered on twice the pixels.
#include <QTest>

#include <chrono>

#include "failing_program_end.h"
#include "fake_clock.h"
#include "form1.h"
#include "qt_test_classes.h"
#include "ring_pixmaps.h"
#include "ring_renderer.h"
#include "scripted_random_source.h"

class Form1HighDpiTest : public QObject {
    Q_OBJECT

private slots:
    void cellsShowSharpPicturesInAnUnchangedLayout() {
        FakeClock clock;
        ScriptedRandomSource random;
        Form1 form(random, clock, FailTheTestOnProgramEnd);
        QCOMPARE(form.devicePixelRatioF(), 2.0);
        QCOMPARE(form.size(), QSize(447, 413));
        auto *cell = form.findChild<QWidget *>("imgRing35");
        QCOMPARE(cell->geometry(), QRect(288, 328, 52, 52));

        form.SetCellPicture(35, RingValue::Blue);
        const QImage shown = cell->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), QSize(104, 104));
        QImage sharp = ToQImage(RenderRingPictures(104)[1]);
        sharp.setDevicePixelRatio(2);
        QCOMPARE(shown, sharp);
    }
};

HOOPWEND_QT_TEST(Form1HighDpiTest);
#include "form1_high_dpi_test.moc"
