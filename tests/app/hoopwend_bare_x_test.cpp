// SPDX-License-Identifier: MIT
// The built program on an X server with no window manager, as in a bare kiosk session: its
// window has no frame, stands centred by its own size alone, and is played with the mouse.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "game_window.h"
#include "qt_test_classes.h"

class HoopwendBareXTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(game_.Start(), "no window with the game's caption"); }

    // Its place and its size: a centre rounded to whole pixels cannot tell a size one pixel
    // off.
    void theWindowStandsCentred() {
        QRect centred(QPoint(), kClientSize);
        centred.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
        QTRY_COMPARE_WITH_TIMEOUT(game_.ClientRect(), centred, kStateTimeoutMs);
    }

    void aLevelCanBeStartedAndWon() {
        QVERIFY(game_.AwaitWaitingForLevelOne());
        ShownBoard laid{};
        QVERIFY(game_.WinLevelOne(laid));
    }

private:
    GameWindow game_{QStringLiteral(HOOPWEND_PATH)};
};

HOOPWEND_QT_TEST(HoopwendBareXTest);
#include "hoopwend_bare_x_test.moc"
