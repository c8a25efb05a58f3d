// SPDX-License-Identifier: MIT
// The window on two screens of different scale (the offscreen platform configured with a
// screen of 96 dots per inch beside one of 144, device pixel ratios 1 and 1.5): moved across,
// it renders its pictures again for the new ratio and repaints every cell, and each cell
// keeps its value and its enabled state.
#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QTest>

#include "failing_program_end.h"
#include "fake_clock.h"
#include "form1.h"
#include "ring_cell.h"
#include "ring_pixmaps.h"
#include "scripted_random_source.h"

namespace {

// Cells 32 to 35 are never drawn; every third cell is disabled.
constexpr CellIndex kDrawnCells = 32;
RingValue ValueOf(CellIndex i) { return static_cast<RingValue>(i % 4); }
bool IsEnabled(CellIndex i) { return i % 3 != 0; }

QScreen *ScreenNamed(const char *name) {
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == QLatin1String(name)) return screen;
    }
    return nullptr;
}

QImage Plain(QImage image) {
    image.setDevicePixelRatio(1);
    return image.convertToFormat(QImage::Format_RGB32);
}

// Counts the cells painted with a picture of the given ratio.
class SharpPaints final : public QObject {
public:
    explicit SharpPaints(qreal ratio) : ratio_(ratio) {}

    bool eventFilter(QObject *watched, QEvent *event) override {
        const auto *cell = static_cast<RingCell *>(watched);
        const QPixmap &picture = cell->Picture();
        if (event->type() == QEvent::Paint && !picture.isNull() &&
            picture.devicePixelRatio() == ratio_) {
            painted_.insert(cell);
        }
        return false;
    }

    qsizetype Count() const { return painted_.size(); }

private:
    qreal ratio_;
    QSet<const RingCell *> painted_;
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
        for (CellIndex i = 0; i < kCellCount; ++i) {
            if (i < kDrawnCells) form.SetCellPicture(i, ValueOf(i));
            form.SetCellEnabled(i, IsEnabled(i));
        }
        form.move(screens[0]->geometry().topLeft() + QPoint(20, 20));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        for (std::size_t screen : {1, 0}) {
            const qreal ratio = screens[screen]->devicePixelRatio();
            SharpPaints paints(ratio);
            const QList<RingCell *> cells = form.findChildren<RingCell *>();
            for (RingCell *cell : cells) cell->installEventFilter(&paints);

            form.move(screens[screen]->geometry().topLeft() + QPoint(20, 20));
            QCOMPARE(form.screen(), screens[screen]);
            QCOMPARE(form.devicePixelRatioF(), ratio);
            const std::array<QPixmap, 4> sharp = RenderRingPixmaps(ratio);
            for (CellIndex i = 0; i < kCellCount; ++i) {
                auto *cell = form.findChild<RingCell *>(QStringLiteral("imgRing%1").arg(i));
                QCOMPARE(cell->isEnabled(), IsEnabled(i));
                if (i >= kDrawnCells) {
                    QVERIFY(cell->Picture().isNull());
                    continue;
                }
                const QPixmap &shown = cell->Picture();
                QCOMPARE(shown.cacheKey(), form.RingPicture(ValueOf(i)).cacheKey());
                QCOMPARE(shown.devicePixelRatio(), ratio);
                const QImage expected = Plain(sharp[ToIndex(ValueOf(i))].toImage());
                QCOMPARE(Plain(shown.toImage()), expected);
                QCOMPARE(Plain(cell->grab().toImage()), expected);
            }
            QTRY_COMPARE(paints.Count(), kDrawnCells);
            for (RingCell *cell : cells) cell->removeEventFilter(&paints);
        }
    }
};

QTEST_MAIN(Form1ScreenChangeTest)
#include "form1_screen_change_test.moc"
