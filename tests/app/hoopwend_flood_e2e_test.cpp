// SPDX-License-Identifier: MIT
// Floods of clicks on the built program in a real X window, as an auto-clicker sends them:
// the game survives them, plays every click that reaches a cell exactly once and in order,
// ignores New Game while its own wipe runs, and ends at a close request queued behind a flood
// without playing what comes after it.
#include <QTest>

#include <xcb/composite.h>
#include <xcb/xcb.h>

#include <cstdlib>

#include "game_window.h"
#include "qt_test_classes.h"

namespace {

// What a window showed when it went away: the X server keeps the picture of a window drawn
// off-screen for as long as a client holds a name for it, after the window is destroyed too.
class LastPicture {
public:
    explicit LastPicture(WId window) : x_(xcb_connect(nullptr, nullptr)) {
        std::free(xcb_composite_query_version_reply(
            x_,
            xcb_composite_query_version(x_, XCB_COMPOSITE_MAJOR_VERSION,
                                        XCB_COMPOSITE_MINOR_VERSION),
            nullptr));
        const auto id = static_cast<xcb_window_t>(window);
        xcb_composite_redirect_window(x_, id, XCB_COMPOSITE_REDIRECT_AUTOMATIC);
        pixmap_ = xcb_generate_id(x_);
        named_ = xcb_request_check(x_, xcb_composite_name_window_pixmap_checked(x_, id, pixmap_)) ==
                 nullptr;
    }
    ~LastPicture() { xcb_disconnect(x_); }
    LastPicture(const LastPicture &) = delete;
    LastPicture &operator=(const LastPicture &) = delete;

    bool Named() const { return named_; }

    // The window's client area, as GameWindow::Screenshot takes it.
    QImage Picture(QSize size) const {
        xcb_get_image_reply_t *reply =
            xcb_get_image_reply(x_,
                                xcb_get_image(x_, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap_, 0, 0,
                                              static_cast<std::uint16_t>(size.width()),
                                              static_cast<std::uint16_t>(size.height()), ~0U),
                                nullptr);
        if (!reply) return {};
        const QImage picture =
            QImage(xcb_get_image_data(reply), size.width(), size.height(), QImage::Format_RGB32)
                .copy();
        std::free(reply);
        return picture;
    }

private:
    xcb_connection_t *x_;
    xcb_pixmap_t pixmap_ = 0;
    bool named_ = false;
};

}  // namespace

class HoopwendFloodE2ETest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(game_.Start(), "no window with the game's caption");
        QVERIFY(game_.AwaitWaitingForLevelOne());
    }

    // 20,000 zero-delay clicks on one cell of level 1, then one click on a marker cell. Level 1
    // is the move on one cell m; counting blue as 0, red 1 and green 2, k clicks on a cell c
    // leave m's pattern plus k times c's, which is solved only if c steps the same coloured
    // rings as m. So a c that steps others never wins, and the board it leaves after 20,000
    // clicks is its pattern twice over (20,000 = 2 mod 3). The marker d steps rings other than
    // c's, so its pattern shows only once every click before it has been played.
    void everyClickOfAFloodOnOneCellIsPlayedInOrder() {
        ShownBoard laid{};
        const CellIndex move = game_.StartLevelOne(laid);
        QVERIFY(move >= 0);
        const CellIndex flooded = CellSteppingOtherRingsThan(laid, move);
        const CellIndex marker = CellSteppingOtherRingsThan(laid, flooded);
        QVERIFY(flooded >= 0 && marker >= 0);
        Board expected = BoardOf(laid);
        expected.ApplyMove(flooded);
        expected.ApplyMove(flooded);
        expected.ApplyMove(marker);
        QVERIFY(!expected.IsSolved());

        game_.Click(CellCentre(flooded), 20000);
        game_.Click(CellCentre(marker));

        // Playing a click takes a redraw, so the flood is played well after it was sent.
        ShownBoard shown{};
        QTRY_VERIFY_WITH_TIMEOUT(
            !game_.Alive() || (game_.ReadBoard(shown) && BoardOf(shown) == expected), 120000);
        QVERIFY(game_.Alive());
    }

    // 3,000 New Game clicks 1 ms apart during a level: the first runs New Game, the others meet
    // a disabled button. The window then looks exactly as it did waiting for level 1 at start,
    // and the game is idle: a wipe still running under that grey board would keep a core busy.
    void aFloodOfNewGameClicksEndsWaitingForLevelOne() {
        QVERIFY(game_.Alive());
        // A level is in play after the flood above; run on its own, this starts one.
        if (game_.CellsShowing(RingValue::Grey) == kCellCount) {
            ShownBoard laid{};
            QVERIFY(game_.StartLevelOne(laid) >= 0);
        }
        QVERIFY(game_.CellsShowing(RingValue::Grey) != kCellCount);

        game_.Click(kNewGame, 3000, 1);

        QTRY_VERIFY_WITH_TIMEOUT(game_.Screenshot() == game_.WaitingLook(), kStateTimeoutMs);
        QVERIFY(game_.Alive());
        // Idle: a second in which it uses less than a quarter of a core. It may still be taking
        // the last clicks from its queue on a loaded machine, so it has a while to get there;
        // a wipe left running would never get there.
        qint64 cpu_used = 0;
        QTRY_VERIFY2_WITH_TIMEOUT((cpu_used = game_.CpuTimeMs(), QTest::qWait(1000),
                                   cpu_used = game_.CpuTimeMs() - cpu_used, cpu_used < 250),
                                  qPrintable(QStringLiteral("%1 ms of CPU in 1 s").arg(cpu_used)),
                                  kStateTimeoutMs);
        ShownBoard shown{};
        const CellIndex move = game_.StartLevelOne(shown);
        QVERIFY(move >= 0);
        game_.Click(CellCentre(move), 2);
        QTRY_COMPARE_WITH_TIMEOUT(game_.CellsShowing(RingValue::Grey), kCellCount, kStateTimeoutMs);
    }

    // A fresh level 1, stopped; 20,000 clicks on one cell queued, then a close request as the
    // close box sends it, then a click on New Game. The close ends the game with status 0,
    // after some of the flood or none, and New Game is never played: the game's last picture
    // is the laid board plus k clicks on the flooded cell for some k. New Game played would
    // have started a wipe, whose 36 pauses each show more of it: a board with more grey rings.
    void aCloseQueuedBehindAFloodEndsTheGameBeforeTheClickAfterIt() {
        game_.Process().kill();
        game_.Process().waitForFinished();
        QVERIFY2(game_.Start(), "no window with the game's caption");
        QVERIFY(game_.AwaitWaitingForLevelOne());
        ShownBoard laid{};
        const CellIndex move = game_.StartLevelOne(laid);
        QVERIFY(move >= 0);
        const CellIndex flooded = CellSteppingOtherRingsThan(laid, move);
        QVERIFY(flooded >= 0);
        const LastPicture last(game_.Id().toULongLong());
        QVERIFY(last.Named());

        QVERIFY(game_.Freeze());
        game_.Click(CellCentre(flooded), 20000);
        AskToClose(game_.Id().toULongLong());
        game_.Click(kNewGame);
        QVERIFY(game_.Thaw());

        QVERIFY(game_.Process().waitForFinished(kStateTimeoutMs));
        QCOMPARE(game_.Process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(game_.Process().exitCode(), 0);
        ShownBoard shown{};
        QVERIFY2(game_.ReadBoard(last.Picture(kClientSize), shown), "no board in the last picture");
        Board flood_only = BoardOf(laid);
        bool found = false;
        for (int k = 0; k < 3 && !found; ++k) {
            found = BoardOf(shown) == flood_only;
            flood_only.ApplyMove(flooded);
        }
        QVERIFY2(found, "the last picture is no board the flood leaves: New Game was played");
    }

private:
    GameWindow game_{QStringLiteral(HOOPWEND_PATH)};
};

HOOPWEND_QT_TEST(HoopwendFloodE2ETest);
#include "hoopwend_flood_e2e_test.moc"
