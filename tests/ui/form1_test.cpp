// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QFontInfo>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "failing_program_end.h"
#include "fake_clock.h"
#include "form1.h"
#include "qt_test_classes.h"
#include "ring_pixmaps.h"
#include "ring_renderer.h"
#include "scripted_random_source.h"
#include "state_timeout.h"

namespace {

using namespace std::chrono_literals;

// The fixed RGB32 format matters in two ways: pixel() then reports full opacity, as qRgb() does,
// and QImage's == treats images of different formats as unequal. grab() renders the widget with
// its children, even while it is hidden, so tests can look at a form that was never shown.
QImage ImageOf(QWidget *widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// QRect's bottom() and right() name the last row and column inside the area, hence the <= in both
// loops. The area must lie inside the image; an empty one counts as filled.
bool IsFilledWith(const QImage &image, const QRect &area, QRgb colour) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != colour) return false;
        }
    }
    return true;
}

// The counterpart of IsFilledWith for text, whose exact pixels depend on the font: one pixel of
// the pure colour is enough. An empty area gives false.
bool Contains(const QImage &image, const QRect &area, QRgb colour) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) == colour) return true;
        }
    }
    return false;
}

// Six cells to a row, 52 pixels square on a 56-pixel pitch, which leaves 4-pixel gaps. Cell 15 is
// in column 3, row 2, so it starts at (176, 160); cell 35 starts at (288, 328) and ends at (339,
// 379), short of the lower rule at y = 386.
QRect CellRect(int i) { return {8 + 56 * (i % 6), 48 + 56 * (i / 6), 52, 52}; }

// Qt keeps the returned interface in its own cache, so callers must not delete it.
QAccessibleInterface *AccessibleCell(Form1 &form, int i) {
    return QAccessible::queryAccessibleInterface(
        form.findChild<QWidget *>(QStringLiteral("imgRing%1").arg(i)));
}

// Whether `point` lies on the two-pixel band just inside the edge of `area`.
bool OnEdge(const QRect &area, const QPoint &point) {
    // For a button of 89 by 25 the inner rectangle spans x 2 to 86 and y 2 to 22, so (1, 12) is on
    // the band and (2, 12) is not.
    return area.contains(point) && !area.adjusted(2, 2, -2, -2).contains(point);
}

// Which of the window's cells have been painted.
class CellPaints final : public QObject {
public:
    // The form must already have its 36 cells, since each one is dereferenced here. Paints are
    // noted from this moment on; earlier ones leave no trace.
    explicit CellPaints(Form1 &form) {
        for (int i = 0; i < 36; ++i) {
            auto *cell = form.findChild<QWidget *>(QStringLiteral("imgRing%1").arg(i));
            cells_.insert(cell, i);
            cell->installEventFilter(this);
        }
    }
    bool eventFilter(QObject *watched, QEvent *event) override {
        // The filter is installed on the cells alone, so the lookup finds its key. Repeated paints
        // of one cell collapse into a single entry of the set.
        if (event->type() == QEvent::Paint) painted_.insert(cells_.value(watched));
        // False passes the event on to the cell, so watching does not change what is drawn.
        return false;
    }
    bool Painted(int cell) const { return painted_.contains(cell); }
    // Forgets the paints seen so far but keeps the filters and the cell numbers, so watching goes
    // on.
    void Reset() { painted_.clear(); }

private:
    QHash<QObject *, int> cells_;
    QSet<int> painted_;
};

}  // namespace

// Tests the window through its real widgets, found by object name, and through the form's own
// methods. Qt Test runs init() before and cleanup() after each test function, and again for each
// row of a _data function, so every run gets a new form and no state carries over. Tests that need
// a started game call Form_Load() themselves; the others see the form as its constructor leaves
// it. Those that depend on focus or painting wait for the window to become active or exposed
// first.
class Form1Test : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // Every read moves the clock on 5 ms, so a pause pumps once and a wipe takes no time.
        clock_ = std::make_unique<FakeClock>();
        // A wait measured against this clock ends after a number of reads, whatever the real time,
        // so the tests need not sit through the game's pauses.
        clock_->step_per_read = 5ms;
        random_ = std::make_unique<ScriptedRandomSource>();
        random_->ThenSeeded(11);
        form_ = std::make_unique<Form1>(*random_, *clock_, FailTheTestOnProgramEnd);
    }

    // The form goes first, while the clock and the random source it was built with still exist;
    // the next init() replaces those two.
    void cleanup() { form_.reset(); }

    // A pixelSize of 0 marks a row without font checks. Text, colour and alignment matter for
    // labels, and text for buttons too; elsewhere those columns are fillers. The values describe
    // the form before Form_Load().
    void controlsStandWhereTheLayoutPutsThem_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QColor>("textColour");
        QTest::addColumn<int>("alignment");
        const int left = Qt::AlignLeft | Qt::AlignTop, right = Qt::AlignRight | Qt::AlignTop,
                  centre = Qt::AlignHCenter | Qt::AlignTop;
        QTest::newRow("lblLevel") << "lblLevel" << QRect(8, 8, 177, 25) << "Level: 0" << 16 << true
                                  << QColor(0, 192, 0) << left;
        QTest::newRow("lblSeconds") << "lblSeconds" << QRect(240, 8, 201, 25) << "Seconds: 0" << 16
                                    << true << QColor(255, 0, 0) << right;
        QTest::newRow("lblGameRecord")
            << "lblGameRecord" << QRect(8, 392, 433, 25) << "Game Record:" << 16 << true
            << QColor(192, 192, 0) << centre;
        QTest::newRow("cmdNewGame")
            << "cmdNewGame" << QRect(352, 48, 89, 25) << "New Game" << 11 << false << QColor() << 0;
        // The caption before loading has a small "level"; after Form_Load() the keyboard test
        // expects "Start Level 1".
        QTest::newRow("cmdNextLevel") << "cmdNextLevel" << QRect(352, 80, 89, 25) << "Start level 1"
                                      << 11 << false << QColor() << 0;
        QTest::newRow("Line2") << "Line2" << QRect(8, 40, 432, 1) << QString() << 0 << false
                               << QColor() << 0;
        QTest::newRow("Line1") << "Line1" << QRect(8, 386, 432, 1) << QString() << 0 << false
                               << QColor() << 0;
        // One row per cell, so that a misplaced cell is reported under its own name.
        for (int i = 0; i < 36; ++i) {
            QTest::addRow("imgRing%d", i) << QStringLiteral("imgRing%1").arg(i) << CellRect(i)
                                          << QString() << 0 << false << QColor() << 0;
        }
    }

    void controlsStandWhereTheLayoutPutsThem() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFETCH(QColor, textColour);
        QFETCH(int, alignment);
        auto *widget = form_->findChild<QWidget *>(name);
        // A failed QVERIFY returns from the test function, which keeps a missing widget from being
        // dereferenced below.
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), geometry);
        if (pixelSize > 0) {
            QCOMPARE(widget->font().family(), QStringLiteral("Arial"));
            QCOMPARE(widget->font().pixelSize(), pixelSize);
            QCOMPARE(widget->font().bold(), bold);
        }
        // The widget's actual class picks the checks: a widget that is neither a label nor a push
        // button passes through both blocks untouched.
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            QCOMPARE(label->text(), text);
            QCOMPARE(label->palette().color(QPalette::WindowText), textColour);
            QCOMPARE(label->palette().color(QPalette::Window), QColor(Qt::black));
            QCOMPARE(int(label->alignment()), alignment);
        }
        if (auto *button = qobject_cast<QPushButton *>(widget)) {
            QCOMPARE(button->text(), text);
            // Both buttons start out disabled; neither can be used before Form_Load() has run.
            QVERIFY(!button->isEnabled());
            QVERIFY(!button->isDefault() && !button->autoDefault());
        }
    }

    void windowIsBlackFixedSizeAndNamed() {
        QCOMPARE(form_->palette().color(QPalette::Window), QColor(0, 0, 0));
        // This strip runs from x = 344 to the last column, 446, and from y = 112 to 381. It begins
        // right of the cells, which end at x = 339, and below the start-level button, which ends
        // at y = 104.
        QVERIFY(IsFilledWith(ImageOf(form_.get()), {344, 112, 103, 270}, qRgb(0, 0, 0)));
        QCOMPARE(form_->windowTitle(), QStringLiteral("Hoopwend beta 1 (990909)"));
        QCOMPARE(form_->size(), QSize(447, 413));
        // Equal minimum and maximum sizes are what stops the user from resizing the window.
        QCOMPARE(form_->minimumSize(), form_->maximumSize());
        QVERIFY(!(form_->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form_->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(form_->windowFlags() & Qt::WindowCloseButtonHint);
        // "Arial" resolves to a font of the same metrics where it is missing.
        const QString family = QFontInfo(form_->findChild<QLabel *>("lblLevel")->font()).family();
        QVERIFY2(family == "Arial" || family == "Liberation Sans", qPrintable(family));
    }

    void beforeTheFirstWipeTheCellsAreBlack() {
        const QImage image = ImageOf(form_.get());
        for (int i = 0; i < 36; ++i) QVERIFY(IsFilledWith(image, CellRect(i), qRgb(0, 0, 0)));
        // Grabbing an image does not show the window, so the black cells above belong to a form
        // still hidden.
        QVERIFY(!form_->isVisible());
    }

    void grabShowsGroundRulesLabelsAndAGreyBoard() {
        form_->Form_Load();
        QVERIFY(form_->isVisible());
        const QImage image = ImageOf(form_.get());
        const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
        QVERIFY(IsFilledWith(image, {0, 0, 447, 8}, black));
        QVERIFY(IsFilledWith(image, {344, 112, 103, 270}, black));  // right of the board
        // Each rule must be exactly one pixel high and 432 wide. It covers x = 8 to 439, so
        // columns 7 and 440 are black, as are the rows directly above and below.
        for (int y : {40, 386}) {
            QVERIFY(IsFilledWith(image, {8, y, 432, 1}, white));
            QCOMPARE(image.pixel(7, y), black);
            QCOMPARE(image.pixel(440, y), black);
            QVERIFY(IsFilledWith(image, {8, y - 1, 432, 1}, black));
            QVERIFY(IsFilledWith(image, {8, y + 1, 432, 1}, black));
        }
        QVERIFY(Contains(image, {8, 8, 177, 25}, qRgb(0, 192, 0)));
        QVERIFY(Contains(image, {240, 8, 201, 25}, qRgb(255, 0, 0)));
        // The label is 25 pixels high from y = 392 and would reach past the window's 413 rows.
        // Only 413 - 392 = 21 of them can be in the image.
        QVERIFY(Contains(image, {8, 392, 433, 21}, qRgb(192, 192, 0)));
        const QImage grey = ToQImage(RenderRingPictures()[0]);
        for (int i = 0; i < 36; ++i) QCOMPARE(image.copy(CellRect(i)), grey);
        // The source pictures lie below the window and are never drawn.
        QCOMPARE(image.height(), 413);
    }

    void aDisabledCellLooksExactlyLikeAnEnabledOne() {
        auto *cell = form_->findChild<QWidget *>("imgRing7");
        form_->SetCellPicture(7, RingValue::Red);
        // Enabling the cell explicitly makes the first image a true reference for the disabled
        // one. The last comparison also ties both to the red picture, so two equally wrong images
        // would not pass.
        form_->SetCellEnabled(7, true);
        const QImage enabled = ImageOf(cell);
        form_->SetCellEnabled(7, false);
        QVERIFY(!cell->isEnabled());
        QCOMPARE(ImageOf(cell), enabled);
        QCOMPARE(enabled, ToQImage(RenderRingPictures()[2]));
    }

    // A wipe starts by disabling every cell, and a level start draws every cell, most of them
    // with the value they show already: neither repaints a cell whose look stays the same.
    void onlyCellsWhoseLookChangesAreRepainted_data() {
        QTest::addColumn<bool>("disable");
        QTest::addColumn<bool>("redraw");
        QTest::addRow("every cell disabled, as a wipe begins") << true << false;
        QTest::addRow("every cell drawn with the value it shows") << false << true;
    }

    void onlyCellsWhoseLookChangesAreRepainted() {
        QFETCH(bool, disable);
        QFETCH(bool, redraw);
        // Spreads four values over the board by cell number: cells 0, 4 and 8 share one, cell 35
        // gets value 3.
        const auto value_of = [](CellIndex i) { return static_cast<RingValue>(i % 4); };
        for (CellIndex i = 0; i < 36; ++i) form_->SetCellPicture(i, value_of(i));
        CellPaints paints(*form_);
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get(), kStateTimeoutMs));
        // The cells' first paints must be over before Reset(), or they would be counted as
        // repaints caused by the loop below.
        QTRY_VERIFY_WITH_TIMEOUT(paints.Painted(35),
                                 kStateTimeoutMs);  // the first pictures are on the screen
        paints.Reset();

        // Cell 35 is left out because its change is the signal that a paint pass has taken place.
        // Without such a signal, "nothing was painted" could just mean that nothing had been
        // painted yet.
        for (CellIndex i = 0; i < 35; ++i) {
            if (disable) form_->SetCellEnabled(i, false);
            if (redraw) form_->SetCellPicture(i, value_of(i));
        }
        // Cell 35's new value is painted in the same pass as anything the others asked for.
        form_->SetCellPicture(35, RingValue::Grey);
        QTRY_VERIFY_WITH_TIMEOUT(paints.Painted(35), kStateTimeoutMs);

        for (CellIndex i = 0; i < 35; ++i)
            QVERIFY2(!paints.Painted(i), qPrintable(QString::number(i)));
    }

    void aCellClickReachesTheControllerOnlyWhileTheCellIsEnabled() {
        form_->Form_Load();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get(), kStateTimeoutMs));
        form_->findChild<QPushButton *>("cmdNextLevel")->click();
        const GameController &game = form_->Controller();
        QCOMPARE(game.Level(), 1);
        // The first grey cell is the one to click, since a click there is expected to count as a
        // move. The search has no upper bound and relies on the started level having a hole.
        CellIndex hole = 0;
        while (game.Cells().At(hole) != RingValue::Grey) ++hole;
        const MoveCounter before = game.MoveCount();

        QTest::mouseClick(form_->findChild<QWidget *>(QStringLiteral("imgRing%1").arg(hole)),
                          Qt::LeftButton);
        QCOMPARE(game.MoveCount(), before + 1);
        QCOMPARE(game.LastClicked(), hole);

        form_->findChild<QPushButton *>("cmdNewGame")->click();  // disables every cell
        // A different cell is used so that a delivered click would show: LastClicked() would
        // change from the hole to this one. With the hole at 0 it is cell 1, with the hole at 5 it
        // is cell 0.
        const CellIndex other = hole == 0 ? 1 : 0;
        QTest::mouseClick(form_->findChild<QWidget *>(QStringLiteral("imgRing%1").arg(other)),
                          Qt::LeftButton);
        QCOMPARE(game.LastClicked(), hole);
    }

    void theKeyboardPressesTheFocusedButtonOnlyWhileItIsEnabled() {
        form_->Form_Load();
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus check has to wait for activation.
        QVERIFY(QTest::qWaitForWindowActive(form_.get(), kStateTimeoutMs));
        auto *next = form_->findChild<QPushButton *>("cmdNextLevel");
        QCOMPARE(QApplication::focusWidget(), next);
        QCOMPARE(next->text(), QStringLiteral("Start Level 1"));

        // Keys go to the window, which hands them to its focus widget, as from the platform.
        QTest::keyClick(form_->windowHandle(), Qt::Key_Space);
        QCOMPARE(form_->Controller().Level(), 1);
        QVERIFY(!next->isEnabled());

        // Both routes are tried, straight to the disabled button and through the window to
        // whatever holds the focus now. Neither may start another level.
        QTest::keyClick(next, Qt::Key_Space);
        QTest::keyClick(form_->windowHandle(), Qt::Key_Space);
        QCOMPARE(form_->Controller().Level(), 1);
        QVERIFY(form_->findChild<QPushButton *>("cmdNewGame")->isEnabled());  // not pressed
    }

    void enterAndReturnPressTheFocusedButtonAsSpaceDoes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<bool>("enabled");
        struct Key {
            const char *name;
            Qt::Key key;
            bool keypad;
        };
        // Two buttons, three keys and two states make twelve rows. The keypad flag goes with
        // Enter, which platforms report with the keypad modifier.
        for (const char *button : {"cmdNewGame", "cmdNextLevel"}) {
            for (const Key &key :
                 {Key{"Return", Qt::Key_Return, false}, Key{"Enter", Qt::Key_Enter, true},
                  Key{"Space", Qt::Key_Space, false}}) {
                for (const bool enabled : {true, false}) {
                    QTest::addRow("%s, %s, %s", button, key.name, enabled ? "enabled" : "disabled")
                        << QString::fromLatin1(button) << static_cast<int>(key.key) << key.keypad
                        << enabled;
                }
            }
        }
    }

    // The key presses the button down and its release clicks it. A disabled button loses the
    // focus, so there the key is sent to the button itself, and still does nothing.
    void enterAndReturnPressTheFocusedButtonAsSpaceDoes() {
        QFETCH(QString, name);
        QFETCH(int, key);
        QFETCH(bool, keypad);
        QFETCH(bool, enabled);
        form_->Form_Load();
        QVERIFY(QTest::qWaitForWindowActive(form_.get(), kStateTimeoutMs));
        const Button which = name == "cmdNewGame" ? Button::cmdNewGame : Button::cmdNextLevel;
        auto *button = form_->findChild<QPushButton *>(name);
        QSignalSpy clicks(button, &QPushButton::clicked);
        // Watching the remaining buttons catches a key that clicks the wrong one. The spies are
        // held by pointer because a QSignalSpy, being a QObject, cannot be copied.
        std::vector<std::unique_ptr<QSignalSpy>> other_clicks;
        for (QPushButton *other : form_->findChildren<QPushButton *>()) {
            if (other != button) {
                other_clicks.push_back(std::make_unique<QSignalSpy>(other, &QPushButton::clicked));
            }
        }
        // A disabled widget cannot take the focus in Qt, so the button is enabled and focused
        // first, and the row's own state is applied afterwards.
        form_->SetButtonEnabled(which, true);
        form_->FocusButton(which);
        QCOMPARE(QApplication::focusWidget(), button);
        form_->SetButtonEnabled(which, enabled);
        const Qt::KeyboardModifiers modifiers = keypad ? Qt::KeypadModifier : Qt::NoModifier;

        if (enabled) {
            QTest::keyPress(form_->windowHandle(), static_cast<Qt::Key>(key), modifiers);
        } else {
            QTest::keyPress(button, static_cast<Qt::Key>(key), modifiers);
        }
        // Between press and release an enabled button is down but has not clicked yet. This would
        // fail if the key clicked at once on being pressed.
        QCOMPARE(button->isDown(), enabled);
        QCOMPARE(clicks.count(), 0);
        if (enabled) {
            QTest::keyRelease(form_->windowHandle(), static_cast<Qt::Key>(key), modifiers);
        } else {
            QTest::keyRelease(button, static_cast<Qt::Key>(key), modifiers);
        }
        QCOMPARE(clicks.count(), enabled ? 1 : 0);
        for (const auto &spy : other_clicks) QCOMPARE(spy->count(), 0);
        // With no default or auto-default button, Enter and Return cannot reach a button by Qt's
        // dialog mechanism, so the clicks counted above come from the focus.
        for (const QPushButton *any : form_->findChildren<QPushButton *>()) {
            QVERIFY(!any->isDefault());
            QVERIFY(!any->autoDefault());
        }
    }

    // How the start-level button came to hold the focus, each way ending with the mark on it.
    void theButtonGivenTheFocusShowsTheStylesFocusMark_data() {
        QTest::addColumn<QString>("way");
        QTest::addRow("given as the first wipe ends") << "first wipe";
        QTest::addRow("given again, as after a won level") << "given again";
        QTest::addRow("kept while another window was active") << "window switch";
    }

    // Qt's styles draw the focus mark on the button's frame or on the frame of its focus rect;
    // the caption and the face stay as they are.
    void theButtonGivenTheFocusShowsTheStylesFocusMark() {
        QFETCH(QString, way);
        form_->Form_Load();  // New Game's end gives the start-level button the focus
        QVERIFY(QTest::qWaitForWindowActive(form_.get(), kStateTimeoutMs));
        auto *next = form_->findChild<QPushButton *>("cmdNextLevel");
        QVERIFY(next->hasFocus());
        // The look after Form_Load() is the reference; the "first wipe" row changes nothing and
        // compares it with a second grab.
        const QImage first = ImageOf(next);
        if (way == "given again") {
            next->clearFocus();
            form_->FocusButton(Button::cmdNextLevel);
        } else if (way == "window switch") {
            // The window gives up the focus while another one is active, and takes it back.
            QWidget other;
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other, kStateTimeoutMs));
            QVERIFY(!next->hasFocus());
            form_->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form_.get(), kStateTimeoutMs));
        }
        QVERIFY(next->hasFocus());
        const QImage focused = ImageOf(next);
        QCOMPARE(focused, first);  // the same look, however the focus came
        next->clearFocus();
        const QImage unfocused = ImageOf(next);
        // The plain button gets the same text, parent, size and auto-default setting, so the
        // images can differ only by how the form's button is drawn. It is destroyed at the end of
        // the function, which removes it from the form before the form itself goes.
        QPushButton plain(next->text(), form_.get());  // a push button as Qt draws one
        plain.setGeometry(next->geometry());
        plain.setAutoDefault(false);
        QCOMPARE(ImageOf(&plain), unfocused);

        QStyleOptionButton option;
        option.initFrom(next);
        const QRect focus_rect =
            next->style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, next);
        // Counting the changed pixels keeps the test from passing when focus makes no difference
        // at all.
        int marked = 0;
        for (int y = 0; y < focused.height(); ++y) {
            for (int x = 0; x < focused.width(); ++x) {
                if (focused.pixel(x, y) == unfocused.pixel(x, y)) continue;
                ++marked;
                // A style may mark the button's outer frame or the frame of its focus rectangle,
                // so a changed pixel may lie on either band. A change in the caption or the face
                // fails here with its position.
                QVERIFY2(OnEdge(next->rect(), {x, y}) || OnEdge(focus_rect, {x, y}),
                         qPrintable(QStringLiteral("changed at %1, %2").arg(x).arg(y)));
            }
        }
        QVERIFY(marked > 0);
    }

    void theWindowAndItsCellsTellAssistiveTechnologyWhatTheyAre() {
        // Moving the window off the origin makes window and screen coordinates differ. Accessible
        // rectangles are in screen coordinates, so one left untranslated would show.
        form_->move(100, 60);
        form_->Form_Load();
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(form_.get());
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), form_->windowTitle());
        for (int i = 0; i < 36; ++i) {
            QAccessibleInterface *cell = AccessibleCell(*form_, i);
            QCOMPARE(cell->role(), QAccessible::Graphic);
            QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("Ring %1: grey").arg(i));
            QCOMPARE(cell->rect(), CellRect(i).translated(form_->mapToGlobal(QPoint(0, 0))));
            // Played only by the mouse, as for every player: no focus, nothing to press.
            QVERIFY(!cell->state().focusable);
            QVERIFY(!cell->actionInterface() || cell->actionInterface()->actionNames().isEmpty());
        }
    }

    // Only the window itself is a window: a walk of its accessible children finds the three
    // labels, the two buttons and the 36 cells as what they are, and nothing among them, the
    // rules neither, as a window (which AT-SPI shows as a frame).
    void theWindowsChildrenAreNoWindows() {
        // Holds 3 + 2 + 36 = 41 names with their roles. Comparing the whole hash at the end
        // catches a child that is absent as well as one with the wrong role.
        QHash<QString, QAccessible::Role> expected;
        for (const char *label : {"lblLevel", "lblSeconds", "lblGameRecord"}) {
            expected.insert(QString::fromLatin1(label), QAccessible::StaticText);
        }
        for (const char *button : {"cmdNewGame", "cmdNextLevel"}) {
            expected.insert(QString::fromLatin1(button), QAccessible::Button);
        }
        for (int i = 0; i < 36; ++i) {
            expected.insert(QStringLiteral("imgRing%1").arg(i), QAccessible::Graphic);
        }
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(form_.get());
        QHash<QString, QAccessible::Role> found;
        for (int i = 0; i < window->childCount(); ++i) {
            const QAccessibleInterface *child = window->child(i);
            const QString name = child->object()->objectName();
            // Checked for each child, including those not listed in expected, such as the two
            // rules.
            QVERIFY2(child->role() != QAccessible::Window, qPrintable(name));
            if (expected.contains(name)) found.insert(name, child->role());
        }
        QCOMPARE(found, expected);
    }

    void aCellIsNamedByItsPlaceAndTheColourItShows_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<RingValue>("value");
        QTest::addColumn<QString>("colour");
        // The cells cover the first, a middle and the last place on the board.
        QTest::addRow("a hole") << 15 << RingValue::Grey << "grey";
        QTest::addRow("blue") << 0 << RingValue::Blue << "blue";
        QTest::addRow("red") << 15 << RingValue::Red << "red";
        QTest::addRow("green") << 35 << RingValue::Green << "green";
    }

    void aCellIsNamedByItsPlaceAndTheColourItShows() {
        QFETCH(int, cell);
        QFETCH(RingValue, value);
        QFETCH(QString, colour);
        QAccessibleInterface *accessible = AccessibleCell(*form_, cell);
        // Until a picture is set, the name has no colour part and the description is empty.
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Ring %1").arg(cell));
        QCOMPARE(accessible->text(QAccessible::Description), QString());

        // Another colour is shown first so that the value under test is a real change. The blue
        // row goes from red to blue, and the name must follow the second call rather than keep the
        // first.
        const RingValue other = value == RingValue::Blue ? RingValue::Red : RingValue::Blue;
        form_->SetCellPicture(cell, other);
        form_->SetCellPicture(cell, value);
        QCOMPARE(accessible->text(QAccessible::Name),
                 QStringLiteral("Ring %1: %2").arg(cell).arg(colour));
        QCOMPARE(accessible->text(QAccessible::Description), colour);
    }

    void aDisabledCellIsReportedUnavailable() {
        form_->SetCellPicture(7, RingValue::Red);
        QAccessibleInterface *cell = AccessibleCell(*form_, 7);
        QVERIFY(!cell->state().disabled);
        form_->SetCellEnabled(7, false);
        QVERIFY(cell->state().disabled);
        // Disabling changes the reported state alone; the name still tells the colour.
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("Ring 7: red"));
        form_->SetCellEnabled(7, true);
        QVERIFY(!cell->state().disabled);
    }

    // Told by the order of timers, not by the clock: timers run in the order in which they
    // fall due, however late the machine runs them. A guard started before the window's timer
    // and due 10 ms before its first tick finds no tick yet. One started after it and due
    // 10 ms after that tick finds exactly one. One started when the timer stops, and due 10 ms
    // after the moment a second tick would have come, finds still only the one.
    void theTimerTicksOneSecondAfterItStartsAndNeverOnceStopped() {
        const GameController &game = form_->Controller();
        // An empty optional means that the guard has not run yet, which a plain 0 could not be
        // told apart from.
        std::optional<int> before_first_tick, after_first_tick, after_stop;
        QObject guards;  // cancels the guards that have not run when the test ends
        const auto read_seconds_at = [&](int ms, std::optional<int> &seconds) {
            // The precise type is needed because Qt's default coarse timers may be off by about 5
            // percent, some 50 ms here, far more than the 10 ms margins. The guards object is
            // declared after the optionals and so destroyed before them, which means no late timer
            // can write to a dead variable.
            QTimer::singleShot(ms, Qt::PreciseTimer, &guards,
                               [&game, &seconds] { seconds = game.Seconds(); });
        };
        read_seconds_at(990, before_first_tick);
        form_->SetTimerEnabled(true);
        read_seconds_at(1010, after_first_tick);
        QTRY_VERIFY_WITH_TIMEOUT(after_first_tick.has_value(), 10000);
        QCOMPARE(before_first_tick, std::optional(0));
        QCOMPARE(after_first_tick, std::optional(1));

        form_->SetTimerEnabled(false);
        read_seconds_at(1010, after_stop);
        QTRY_VERIFY_WITH_TIMEOUT(after_stop.has_value(), 10000);
        QCOMPARE(after_stop, std::optional(1));
    }

private:
    // Members are destroyed in reverse order, so the form, declared last, goes before the random
    // source and the clock it was given.
    std::unique_ptr<FakeClock> clock_;
    std::unique_ptr<ScriptedRandomSource> random_;
    std::unique_ptr<Form1> form_;
};

HOOPWEND_QT_TEST(Form1Test);
#include "form1_test.moc"
