// SPDX-License-Identifier: MIT
// Where a window's frame goes on its screen's available area: moved the least that keeps it
// inside, axis by axis, and with its top-left corner inside where it is too large.
#include <QTest>

#include "frame_placement.h"
#include "qt_test_classes.h"

class FramePlacementTest : public QObject {
    Q_OBJECT

private slots:
    void theFrameIsMovedTheLeastThatKeepsItsCornerInside_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QPoint>("placed");
        const QRect screen(0, 0, 800, 600);
        QTest::addRow("inside") << QRect(100, 100, 200, 100) << screen << QPoint(100, 100);
        QTest::addRow("filling it") << screen << screen << QPoint(0, 0);
        QTest::addRow("over the right") << QRect(700, 100, 200, 100) << screen << QPoint(600, 100);
        QTest::addRow("over the bottom") << QRect(100, 550, 200, 100) << screen << QPoint(100, 500);
        QTest::addRow("over the top left") << QRect(-50, -20, 200, 100) << screen << QPoint(0, 0);
        const QRect small(0, 0, 320, 240);
        QTest::addRow("too wide") << QRect(-65, 70, 449, 100) << small << QPoint(0, 70);
        QTest::addRow("too tall") << QRect(60, -97, 200, 434) << small << QPoint(60, 0);
        QTest::addRow("too large, centred") << QRect(-65, -97, 449, 434) << small << QPoint(0, 0);
        QTest::addRow("too large, off to the right")
            << QRect(300, 200, 449, 434) << small << QPoint(0, 0);
        // A second monitor, right of the first, with a panel along its top.
        const QRect second(1024, 30, 1920, 1050);
        QTest::addRow("second, over its right and bottom")
            << QRect(2800, 900, 896, 845) << second << QPoint(2048, 235);
        QTest::addRow("second, over its left")
            << QRect(900, 100, 449, 434) << second << QPoint(1024, 100);
        QTest::addRow("second, too tall")
            << QRect(1500, 0, 449, 1100) << second << QPoint(1500, 30);
    }

    void theFrameIsMovedTheLeastThatKeepsItsCornerInside() {
        QFETCH(QRect, frame);
        QFETCH(QRect, area);
        QFETCH(QPoint, placed);
        const QRect result = PlacedInside(frame, area);
        QCOMPARE(result.topLeft(), placed);
        QCOMPARE(result.size(), frame.size());
        QVERIFY(area.contains(result.topLeft()));
    }
};

HOOPWEND_QT_TEST(FramePlacementTest);
#include "frame_placement_test.moc"
