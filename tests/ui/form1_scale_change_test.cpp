// SPDX-License-Identifier: MIT
// The window's screen changes its scale, as when the player changes the desktop's scale: on
// an X server, the desktop's settings daemon publishes a new Xft/DPI, and Qt gives the same
// screen a new device pixel ratio. The window renders its pictures again and keeps its size.
// The test binary itself owns the X settings, before the application connects, so that Qt
// follows them. Run on Xvfb (tests/support/launchers/with_x_server.sh).
#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <QtEndian>

#include <xcb/xcb.h>

#include <cstdlib>

#include "failing_program_end.h"
#include "fake_clock.h"
#include "form1.h"
#include "qt_test_classes.h"
#include "ratio_change_board.h"
#include "scripted_random_source.h"
#include "state_timeout.h"
#include "x_atom.h"
#include "x_window_facts.h"

// The X settings of screen 0 with one setting, Xft/DPI, as a desktop's settings daemon
// keeps them: the owner of the selection _XSETTINGS_S0 holds them in a property of its window.
// Not in an anonymous namespace: the test class holds one, and ui_tests compiles this file as
// part of a larger translation unit, where GCC would take it for a header's class and warn
// (-Wsubobject-linkage).
class DesktopDpi {
public:
    explicit DesktopDpi(int dpi) : x_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(x_)) qFatal("no X server");
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(x_)).data;
        window_ = xcb_generate_id(x_);
        xcb_create_window(x_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        settings_ = InternAtom(x_, "_XSETTINGS_SETTINGS");
        Publish(dpi);
        xcb_set_selection_owner(x_, window_, InternAtom(x_, "_XSETTINGS_S0"), XCB_CURRENT_TIME);
        Sync();
    }
    ~DesktopDpi() { xcb_disconnect(x_); }
    DesktopDpi(const DesktopDpi &) = delete;
    DesktopDpi &operator=(const DesktopDpi &) = delete;

    // The settings' wire format: a header, then the one integer setting, little-endian.
    void Publish(int dpi) {
        ++serial_;
        QByteArray data;
        Append<quint8>(data, 0);  // LSBFirst
        data.append(3, '\0');
        Append<quint32>(data, serial_);
        Append<quint32>(data, 1);  // settings
        const QByteArray name("Xft/DPI");
        Append<quint8>(data, 0);  // an integer
        data.append('\0');
        Append<quint16>(data, static_cast<quint16>(name.size()));
        data.append(name).append((4 - name.size() % 4) % 4, '\0');
        Append<quint32>(data, serial_);
        Append<qint32>(data, dpi * 1024);
        xcb_change_property(x_, XCB_PROP_MODE_REPLACE, window_, settings_, settings_, 8,
                            static_cast<quint32>(data.size()), data.constData());
        Sync();
    }

private:
    template <typename T>
    static void Append(QByteArray &data, T value) {
        const T little = qToLittleEndian(value);
        data.append(reinterpret_cast<const char *>(&little), sizeof little);
    }

    // Waits until the server has handled every request sent so far.
    void Sync() { std::free(xcb_get_input_focus_reply(x_, xcb_get_input_focus(x_), nullptr)); }

    xcb_connection_t *x_;
    xcb_window_t window_ = 0;
    xcb_atom_t settings_ = 0;
    quint32 serial_ = 0;
};

class Form1ScaleChangeTest : public QObject {
    Q_OBJECT

public:
    explicit Form1ScaleChangeTest(DesktopDpi &dpi) : dpi_(dpi) {}

private slots:
    // Every warning fails the test, as in the other Qt tests, but for Qt's own note that it
    // found a window's ratio changed before the change reached the window: Qt 6.11 makes it
    // now and then when the X settings change, and sets the ratio right itself. Whether a cell
    // is ever painted at the wrong ratio is checked below (SharpPaints).
    void init() {
        QTest::failOnWarning(QRegularExpression(QStringLiteral(
            "^(?!The cached device pixel ratio value was stale on window (expose|update)\\.)")));
    }

    void aNewDesktopScaleRendersThePicturesAgainAndKeepsTheWindowsSize() {
        FakeClock clock;
        ScriptedRandomSource random;
        Form1 form(random, clock, FailTheTestOnProgramEnd);
        DrawTestBoard(form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form, kStateTimeoutMs));
        QCOMPARE(form.devicePixelRatioF(), 1.0);
        QCOMPARE(TestBoardMismatch(form, 1.0), QString());
        QScreen *screen = form.screen();

        // Up to ratio 2 and back; at each ratio the window keeps its size in device-independent
        // pixels, which the X server sees in device pixels, and stays fixed in size.
        const auto window = static_cast<xcb_window_t>(form.winId());
        const XWindowFacts x;
        for (const qreal ratio : {2.0, 1.0}) {
            SharpPaints paints(form, ratio);
            dpi_.Publish(qRound(96 * ratio));
            QTRY_COMPARE_WITH_TIMEOUT(form.devicePixelRatioF(), ratio, kStateTimeoutMs);
            QCOMPARE(form.screen(), screen);
            // The pictures are rendered again before the window next paints.
            QTRY_COMPARE_WITH_TIMEOUT(TestBoardMismatch(form, ratio), QString(), kStateTimeoutMs);
            QTRY_COMPARE_WITH_TIMEOUT(paints.Count(), kDrawnCells, kStateTimeoutMs);
            QCOMPARE(paints.Stretched(), 0);
            const QSize size = QSize(447, 413) * ratio;
            QTRY_COMPARE_WITH_TIMEOUT(x.ClientRect(window).size(), size, kStateTimeoutMs);
            QCOMPARE(x.MinimumSize(window), size);
            QCOMPARE(x.MaximumSize(window), size);
            QCOMPARE(form.size(), QSize(447, 413));
        }
    }

private:
    DesktopDpi &dpi_;
};

// The X settings come before the application, so that Qt follows them from its first
// connection.
int RunForm1ScaleChangeTest(int argc, char *argv[]) {
    // Warnings fail the test through init() instead, which lets Qt's one note through; Qt reads
    // this variable at its first warning, after this.
    qunsetenv("QT_FATAL_WARNINGS");
    DesktopDpi dpi(96);
    QApplication app(argc, argv);
    Form1ScaleChangeTest test(dpi);
    return QTest::qExec(&test, argc, argv);
}
HOOPWEND_QT_TEST_RUN(Form1ScaleChangeTest, &RunForm1ScaleChangeTest);

#include "form1_scale_change_test.moc"
