// SPDX-License-Identifier: MIT
#include "form1.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <optional>

#include "accessibility.h"
#include "keep_client_size.h"
#include "keyboard_button.h"
#include "no_maximise.h"
#include "ring_cell.h"
#include "ring_pixmaps.h"
#include "show_centred.h"
#include "window_look.h"

namespace {

// The board and the rules, in device-independent pixels as the rest of the layout
// (window_look.h).
constexpr int kBoardLeft = 8;
constexpr int kBoardTop = 48;
constexpr int kCellPitch = 56;  // a 52-pixel cell and a 4-pixel gap
// The white rules, drawn from their first point up to, not including, their last.
constexpr QRect kTopRule{8, 40, 432, 1};
constexpr QRect kBottomRule{8, 386, 432, 1};

constexpr int kTimerInterval = 1000;  // ms

// How deep pumps nest before they hold user input back. A level of handler and pump takes
// 3 to 5 KiB of stack, so the usual 8 MiB runs out after about 1,500 levels; 64 take 330 KiB.
constexpr int kMaxPumpDepth = 64;

const QColor kWhite{255, 255, 255};

// Every control carries its name, so tests and tools find it as the window's code names it.
QLabel *MakeLabel(QWidget *parent, const char *name, const QRect &geometry, const char *text,
                  const QColor &colour, Qt::Alignment alignment) {
    QLabel *label = MakeWindowLabel(parent, geometry, text, colour, alignment);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QPushButton *MakeButton(QWidget *parent, const char *name, const QRect &geometry,
                        const char *caption) {
    QPushButton *button = MakeWindowButton(parent, geometry, caption);
    button->setObjectName(QString::fromLatin1(name));
    MakeKeyboardButton(*button);
    return button;
}

QWidget *MakeRule(QWidget *parent, const char *name, const QRect &geometry) {
    auto *rule = new QWidget(parent);
    rule->setObjectName(QString::fromLatin1(name));
    rule->setGeometry(geometry);
    rule->setAutoFillBackground(true);
    SetPaletteColour(rule, QPalette::Window, kWhite);
    return rule;
}

}  // namespace

Form1::Form1(RandomSource &random, MonotonicClock &clock, ProgramEnd end, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      imgRingMain(RenderRingPixmaps(devicePixelRatioF())),
      screen_follower_(*this, [this](qreal ratio) { MatchPicturesToPixelRatio(ratio); }),
      end_(end),
      pump_(*this, kMaxPumpDepth),
      controller_(*this, random, clock) {
    InstallAccessibleRoles();  // before any control is built, so no control is asked first
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Hoopwend beta 1 (990909)"));
    SetWindowLook(*this);
    KeepOutOfMaximisedStates(*this);

    lblLevel = MakeLabel(this, "lblLevel", kLevelLabel, "Level: 0", kLevelGreen, Qt::AlignLeft);
    lblSeconds =
        MakeLabel(this, "lblSeconds", kSecondsLabel, "Seconds: 0", kSecondsRed, Qt::AlignRight);
    Line2 = MakeRule(this, "Line2", kTopRule);
    cmdNewGame = MakeButton(this, "cmdNewGame", kNewGameButton, "New Game");
    // The window's own first caption, with a small l, is not a slip for the controller's
    // "Start Level 1": it is the window's text, which the first New Game replaces before the
    // button is ever enabled.
    cmdNextLevel = MakeButton(this, "cmdNextLevel", kNextLevelButton, "Start level 1");
    setTabOrder(cmdNewGame, cmdNextLevel);
    for (CellIndex i = 0; i < kCellCount; ++i) {
        auto *cell = new RingCell(i, this);
        cell->setObjectName(QStringLiteral("imgRing%1").arg(i));
        cell->setGeometry(kBoardLeft + kCellPitch * (i % kBoardSide),
                          kBoardTop + kCellPitch * (i / kBoardSide), kRingPictureSize,
                          kRingPictureSize);
        connect(cell, &RingCell::clicked, this, [this, i] { imgRing_Click(i); });
        imgRing[static_cast<std::size_t>(i)] = cell;
    }
    Line1 = MakeRule(this, "Line1", kBottomRule);
    lblGameRecord = MakeLabel(this, "lblGameRecord", kGameRecordLabel, "Game Record:", kRecordOlive,
                              Qt::AlignHCenter);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setTimerType(Qt::PreciseTimer);  // a coarse timer may fire up to 5 % late
    Timer1->setInterval(kTimerInterval);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    connect(cmdNewGame, &QPushButton::clicked, this, &Form1::cmdNewGame_Click);
    connect(cmdNextLevel, &QPushButton::clicked, this, &Form1::cmdNextLevel_Click);
}

void Form1::Form_Load() { controller_.Load(); }
void Form1::Form_Unload() { controller_.Unload(); }
void Form1::cmdNewGame_Click() { controller_.NewGameClicked(); }
void Form1::cmdNextLevel_Click() { controller_.StartLevelClicked(); }
void Form1::imgRing_Click(CellIndex index) { controller_.CellClicked(index); }
void Form1::Timer1_Timer() { controller_.TimerTick(); }

void Form1::closeEvent(QCloseEvent *event) {
    event->ignore();  // the program ends inside Form_Unload; the window never refuses
    Form_Unload();
}

void Form1::SetCellPicture(CellIndex cell, RingValue value) {
    imgRing[static_cast<std::size_t>(cell)]->Show(value, imgRingMain[ToIndex(value)]);
}

void Form1::SetCellEnabled(CellIndex cell, bool enabled) {
    imgRing[static_cast<std::size_t>(cell)]->setEnabled(enabled);
}

void Form1::SetButtonEnabled(Button button, bool enabled) {
    ButtonFor(button)->setEnabled(enabled);
}

void Form1::SetButtonCaption(Button button, const std::string &text) {
    ButtonFor(button)->setText(QString::fromStdString(text));
}

// The focus is given for the keyboard: the button then shows the focus mark for every player,
// not only after a Tab (keyboard_button.h).
void Form1::FocusButton(Button button) { ButtonFor(button)->setFocus(Qt::OtherFocusReason); }

void Form1::SetLabelCaption(Label label, const std::string &text) {
    LabelFor(label)->setText(QString::fromStdString(text));
}

void Form1::SetTimerEnabled(bool enabled) {
    if (enabled) {
        Timer1->start();
    } else {
        Timer1->stop();
    }
}

// Each queued click runs its handler inside the pump of the one before, one level deeper, so a
// flood of clicks would nest until the stack runs out; the pump bounds the depth (event_pump.h).
void Form1::PumpEvents() { pump_.Pump(); }

void Form1::ShowWindow() {
    if (isVisible()) return;
    ShowCentred(*this);
    activateWindow();
}

void Form1::EndProgram() {
    end_();
    std::abort();  // an end that returns would let the interrupted operation run on
}

// Called by the screen follower before the window paints at a new ratio.
void Form1::MatchPicturesToPixelRatio(qreal ratio) {
    KeepClientSizeAfterRatioChange(*windowHandle(), kClientSize);
    imgRingMain = RenderRingPixmaps(ratio);
    // Each cell drawn so far shows its value in the new picture of that value.
    for (RingCell *cell : imgRing) {
        if (const std::optional<RingValue> value = cell->Value()) {
            cell->Show(*value, imgRingMain[ToIndex(*value)]);
        }
    }
}

QPushButton *Form1::ButtonFor(Button button) const {
    return button == Button::cmdNewGame ? cmdNewGame : cmdNextLevel;
}

QLabel *Form1::LabelFor(Label label) const {
    switch (label) {
        case Label::lblLevel:
            return lblLevel;
        case Label::lblSeconds:
            return lblSeconds;
        case Label::lblGameRecord:
            break;
    }
    return lblGameRecord;
}
