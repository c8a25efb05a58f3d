// SPDX-License-Identifier: MIT
// The window on two screens of different scale (the offscreen platform configured with a
// screen of 96 dots per inch beside one of 144, device pixel ratios 1 and 1.5): shown on the
// screen it was not built for, or moved across, it renders its pictures again for the new ratio
// and repaints every cell, and each cell keeps its value and its enabled state.
#include <QGuiApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <QWindow>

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

// Keeps the update requests and exposures of a window from every filter installed before it,
// and from the window: installed last, it sees them first.
class HeldRepaints : public QObject {
public:
    explicit HeldRepaints(QWidget &window) : window_(window), handle_(*window.windowHandle()) {
        window_.installEventFilter(this);
        handle_.installEventFilter(this);
    }
    ~HeldRepaints() override {
        window_.removeEventFilter(this);
        handle_.removeEventFilter(this);
    }
    HeldRepaints(const HeldRepaints &) = delete;
    HeldRepaints &operator=(const HeldRepaints &) = delete;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        return event->type() == QEvent::UpdateRequest || event->type() == QEvent::Expose;
    }

private:
    QWidget &window_;
    QWindow &handle_;
};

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

    // The platform may ask the window itself to paint, with no update request or exposure
    // before: Qt 6.8 was seen to, under mutter after a new scale, checking the window's ratio
    // just before and finding it changed. The paint shows the pictures rendered for the ratio it
    // paints at. The update requests and exposures are held while the window moves to a screen
    // of another ratio, then the window is asked to paint (if the platform has not already).
    void aPaintThePlatformAsksForShowsPicturesForItsRatio() {
        QScreen *plain = ScreenNamed("Plain");
        QScreen *fine = ScreenNamed("Fine");
        QVERIFY(plain && fine);
        FakeClock clock;
        ScriptedRandomSource random;
        Form1 form(random, clock, FailTheTestOnProgramEnd);
        DrawTestBoard(form);
        form.move(plain->geometry().topLeft() + QPoint(20, 20));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form, kStateTimeoutMs));
        {
            const HeldRepaints held(form);
            form.move(fine->geometry().topLeft() + QPoint(20, 20));
            QTRY_COMPARE_WITH_TIMEOUT(form.devicePixelRatioF(), 1.5, kStateTimeoutMs);
        }
        QPaintEvent paint(QRect(QPoint(), form.size()));
        QCoreApplication::sendEvent(form.windowHandle(), &paint);
        QCOMPARE(TestBoardMismatch(form, 1.5), QString());
    }
};

HOOPWEND_QT_TEST(Form1ScreenChangeTest);
#include "form1_screen_change_test.moc"
