// SPDX-License-Identifier: MIT
// The built program on an X server under openbox, asked to maximize or fill the screen as a
// pager or a task bar asks: a _NET_WM_STATE client message to the root window. The window keeps
// its size and place, its state stays normal, and the game plays on.
#include <QTest>

#include "game_window.h"
#include "qt_test_classes.h"

namespace {

// _NET_WM_STATE's actions and the source of a request from a pager (EWMH).
constexpr std::uint32_t kStateRemove = 0;
constexpr std::uint32_t kStateAdd = 1;
constexpr std::uint32_t kSourcePager = 2;

// Talks to the window manager about one window as a pager does, over a connection of its own.
class Pager {
public:
    explicit Pager(xcb_window_t window) : x_(xcb_connect(nullptr, nullptr)), window_(window) {}
    ~Pager() { xcb_disconnect(x_); }
    Pager(const Pager &) = delete;
    Pager &operator=(const Pager &) = delete;

    // Asks for `first` and `second` (either may be empty) to be added to or removed from the
    // window's _NET_WM_STATE.
    void ChangeState(std::uint32_t action, const char *first, const char *second = nullptr) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window_;
        message.type = InternAtom(x_, "_NET_WM_STATE");
        message.data.data32[0] = action;
        message.data.data32[1] = InternAtom(x_, first);
        message.data.data32[2] = second ? InternAtom(x_, second) : xcb_atom_t{XCB_ATOM_NONE};
        message.data.data32[3] = kSourcePager;
        xcb_send_event(x_, 0, xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&message));
        xcb_flush(x_);
    }

    // Whether the window's _NET_WM_STATE holds `state`, as the window manager has set it.
    bool HasState(const char *state) {
        const xcb_atom_t wanted = InternAtom(x_, state);
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            x_,
            xcb_get_property(x_, 0, window_, InternAtom(x_, "_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64),
            nullptr);
        bool found = false;
        if (reply) {
            const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
            const int count = xcb_get_property_value_length(reply) / 4;
            found = std::find(atoms, atoms + count, wanted) != atoms + count;
        }
        std::free(reply);
        return found;
    }

private:
    xcb_connection_t *x_;
    xcb_window_t window_;
};

}  // namespace

class HoopwendXMaximiseTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY2(game_.Start(), "no window with the game's caption");
        QVERIFY(game_.AwaitWaitingForLevelOne());
    }

    void aPagersRequestChangesNothing_data() {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addRow("maximized") << QByteArray("_NET_WM_STATE_MAXIMIZED_VERT")
                                   << QByteArray("_NET_WM_STATE_MAXIMIZED_HORZ");
        QTest::addRow("full screen") << QByteArray("_NET_WM_STATE_FULLSCREEN") << QByteArray();
    }

    // The window manager handles its client messages in order: once the state asked for after
    // the request shows, the request has been handled; a state it took must then go again.
    void aPagersRequestChangesNothing() {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        const QRect before = game_.ClientRect();
        QCOMPARE(before.size(), kClientSize);
        Pager pager(static_cast<xcb_window_t>(game_.Id().toULongLong()));
        pager.ChangeState(kStateAdd, first.constData(),
                          second.isEmpty() ? nullptr : second.constData());
        pager.ChangeState(kStateAdd, "_NET_WM_STATE_ABOVE");
        QTRY_VERIFY_WITH_TIMEOUT(pager.HasState("_NET_WM_STATE_ABOVE"), kStateTimeoutMs);
        pager.ChangeState(kStateRemove, "_NET_WM_STATE_ABOVE");
        QTRY_VERIFY_WITH_TIMEOUT(!pager.HasState("_NET_WM_STATE_ABOVE"), kStateTimeoutMs);
        // Where the window manager took the state, the game asks for the normal one again.
        QTRY_VERIFY_WITH_TIMEOUT(!pager.HasState(first.constData()), kStateTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(game_.ClientRect(), before, kStateTimeoutMs);
        // A level started and left: the game plays on, at the same place.
        QVERIFY(game_.StartLevel());
        QVERIFY(game_.LeaveLevelOne());
        QCOMPARE(game_.ClientRect(), before);
    }

private:
    GameWindow game_{QStringLiteral(HOOPWEND_PATH)};
};

HOOPWEND_QT_TEST(HoopwendXMaximiseTest);
#include "hoopwend_x_maximise_test.moc"
