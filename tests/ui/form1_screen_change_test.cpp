// SPDX-License-Identifier: MIT
// The window on two screens of different scale (the offscreen platform configured with a
// screen of 96 dots per inch beside one of 144, device pixel ratios 1 and 1.5): shown on the
// screen it was not built for, or moved across, it renders its pictures again for the new ratio
// and repaints every cell, and each cell keeps its value and its enabled state.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "failing_program_end.h"
#include "fake_clock.h"
#include "form1.h"
#include "qt_test_classes.h"
#include "ratio_change_board.h"
#include "scripted_random_source.h"
#include "state_timeout.h"

namespace {

QScreen *ScreenNamed(const char *name) {
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == QLatin1String(name)) return screen;
    }
    return nullptr;
}

}  // namespace

class Form1ScreenChangeTest : public QObject {
    Q_OBJECT

private slots:
    void movedAcrossTheCellsShowPicturesRenderedForTheNewRatio() {
        const std::array<QScreen *, 2> screens{ScreenNamed("Plain"), ScreenNamed("Fine")};
        QVERIFY(screens[0] && screens[1]);
        QCOMPARE(screens[0]->devicePixelRatio(), 1.0);
        QCOMPARE(screens[1]->devicePixelRatio(), 1.5);

        FakeClock clock;
        ScriptedRandomSource random;
        Form1 form(random, clock, FailTheTestOnProgramEnd);
        DrawTestBoard(form);
        QCOMPARE(TestBoardMismatch(form, 1.0), QString());  // built for the first screen

        // Shown first on the other screen, then moved across and back.
        for (QScreen *screen : {screens[1], screens[0], screens[1]}) {
            const qreal ratio = screen->devicePixelRatio();
            SharpPaints paints(form, ratio);
            form.move(screen->geometry().topLeft() + QPoint(20, 20));
            if (!form.isVisible()) {
                form.show();
                QVERIFY(QTest::qWaitForWindowExposed(&form, kStateTimeoutMs));
            }
            // The platform may tell the new screen at once or queued (Qt 6.11's offscreen
            // platform); the pictures are rendered again before the window next paints.
            QTRY_COMPARE_WITH_TIMEOUT(form.screen(), screen, kStateTimeoutMs);
            QTRY_COMPARE_WITH_TIMEOUT(form.devicePixelRatioF(), ratio, kStateTimeoutMs);
            QTRY_COMPARE_WITH_TIMEOUT(TestBoardMismatch(form, ratio), QString(), kStateTimeoutMs);
            QTRY_COMPARE_WITH_TIMEOUT(paints.Count(), kDrawnCells, kStateTimeoutMs);
            QCOMPARE(paints.Stretched(), 0);
        }
    }
};

HOOPWEND_QT_TEST(Form1ScreenChangeTest);
#include "form1_screen_change_test.moc"
