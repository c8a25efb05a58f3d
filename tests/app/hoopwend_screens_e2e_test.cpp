// SPDX-License-Identifier: MIT
// The built program in a real X window on screens unlike the usual one, each test function on
// an X server of its own made by tests/support/launchers/with_monitors.sh:
//   movedAcrossMonitorsOfAnotherScaleItStaysWholeAndSharp  on 1024x768 1920x1080
//   onAScreenTooSmallForItTheTitleBarStaysOnTheScreen      on 320x240
// What is checked is read from the X server: sizes in device pixels, the size hints the window
// manager gets, and the pixels on the screen.
#include <QProcessEnvironment>
#include <QTest>

#include "game_window.h"
#include "qt_test_classes.h"
#include "x_window_facts.h"

namespace {

// Each cell of a picture of the client area taken at `ratio`, read as one of the four ring
// pictures rendered for that ratio; false if any cell shows anything else.
bool ReadBoardAt(const QImage &client, int ratio, ShownBoard &shown) {
    return ReadBoardFrom(client, QPoint(), ratio, RingPicturesAt(ratio), shown);
}

bool ShowsOnly(const ShownBoard &shown, RingValue value) {
    return std::ranges::all_of(shown, [value](RingValue v) { return v == value; });
}

QString Described(const QRect &rect) {
    return QStringLiteral("%1x%2 at %3,%4")
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x())
        .arg(rect.y());
}

}  // namespace

class HoopwendScreensE2ETest : public QObject {
    Q_OBJECT

private slots:
    // The game is told the monitors' scales as a player's desktop tells Qt. The screen is read
    // from the X server, so the window's size and its board are in device pixels.
    void movedAcrossMonitorsOfAnotherScaleItStaysWholeAndSharp() {
        const QRect plain(0, 0, 1024, 768), fine(1024, 0, 1920, 1080);
        GameWindow game{QStringLiteral(HOOPWEND_PATH)};
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_SCREEN_SCALE_FACTORS"),
                           QStringLiteral("DUMMY0=1;DUMMY1=2"));
        game.Process().setProcessEnvironment(environment);
        QVERIFY(game.Start());
        const auto window = static_cast<xcb_window_t>(game.Id().toULongLong());
        XWindowFacts x;

        struct Step {
            const char *monitor;
            QRect area;
            int ratio;
        };
        // Out to the finer monitor, back, and out again.
        int move = 0;
        for (const Step &step : {Step{"plain", plain, 1}, Step{"fine", fine, 2},
                                 Step{"plain", plain, 1}, Step{"fine", fine, 2}}) {
            const QString where =
                QStringLiteral("on the %1 monitor, step %2 of 4: ").arg(step.monitor).arg(++move);
            const QSize size = kClientSize * step.ratio;
            if (!step.area.contains(x.ClientRect(window).center())) {
                Xdotool({"windowmove", game.Id(), QString::number(step.area.x() + 100),
                         QString::number(step.area.y() + 60)});
            }
            QTRY_VERIFY2_WITH_TIMEOUT(x.ClientRect(window).size() == size,
                                      qPrintable(where + Described(x.ClientRect(window))),
                                      kStateTimeoutMs);
            QCOMPARE(x.MinimumSize(window), size);
            QCOMPARE(x.MaximumSize(window), size);  // still fixed in size
            const QRect client = x.ClientRect(window);
            QVERIFY2(step.area.contains(client), qPrintable(where + Described(client)));
            // The client area is read again at each look: the window manager may still be
            // framing the window, which moves it.
            ShownBoard shown{};
            bool read = false;
            QTRY_VERIFY2_WITH_TIMEOUT(
                (read = ReadBoardAt(x.ScreenImage(x.ClientRect(window)), step.ratio, shown)) &&
                    ShowsOnly(shown, RingValue::Grey),
                qPrintable(where + (read ? "the board is not all grey"
                                         : "a cell shows no picture sharp at this ratio")),
                kStateTimeoutMs);
        }

        // The start-level button is where the layout puts it at this ratio, and it works. A
        // level seen in colour once is enough: one won as it is laid is wiped at once.
        const QPoint button = kNextLevel * 2;
        ShownBoard shown{};
        bool started = false;
        QTRY_VERIFY_WITH_TIMEOUT(
            started = started ||
                      (Xdotool({"mousemove", "--window", game.Id(), QString::number(button.x()),
                                QString::number(button.y()), "click", "1"}),
                       ReadBoardAt(x.ScreenImage(x.ClientRect(window)), 2, shown) &&
                           !ShowsOnly(shown, RingValue::Grey)),
            kStateTimeoutMs);
    }

    void onAScreenTooSmallForItTheTitleBarStaysOnTheScreen_data() {
        QTest::addColumn<QString>("scaleFactor");
        QTest::addRow("at scale 1") << QString();
        QTest::addRow("at scale 3") << QStringLiteral("3");
    }

    // The window's frame is larger than the screen both ways, so its top-left corner goes to
    // the work area's.
    void onAScreenTooSmallForItTheTitleBarStaysOnTheScreen() {
        QFETCH(QString, scaleFactor);
        GameWindow game{QStringLiteral(HOOPWEND_PATH)};
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!scaleFactor.isEmpty()) {
            environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scaleFactor);
        }
        game.Process().setProcessEnvironment(environment);
        QVERIFY(game.Start());
        const auto window = static_cast<xcb_window_t>(game.Id().toULongLong());
        XWindowFacts x;
        const QRect work = x.WorkArea();
        QVERIFY(!work.isEmpty());
        QTRY_VERIFY2_WITH_TIMEOUT(
            !x.FrameRect(window).isEmpty() && x.FrameRect(window).topLeft() == work.topLeft(),
            qPrintable(QStringLiteral("frame %1, work area %2")
                           .arg(Described(x.FrameRect(window)), Described(work))),
            kStateTimeoutMs);
        QVERIFY(x.FrameRect(window).width() > work.width());
        QVERIFY(x.FrameRect(window).height() > work.height());
    }
};

HOOPWEND_QT_TEST(HoopwendScreensE2ETest);
#include "hoopwend_screens_e2e_test.moc"
