// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>
#include <QWidget>

#include <array>

#include "event_pump.h"
#include "game_controller.h"
#include "game_view.h"
#include "program_end.h"
#include "screen_follower.h"

class QLabel;
class QPushButton;
class QTimer;
class RingCell;

// The game's only window. It shows the board, the buttons and the labels, owns the one-second
// timer and the one GameController, and turns each user event into one controller call; what
// it shows changes only through the GameView operations the controller calls.
class Form1 final : public QWidget, public GameView {
    Q_OBJECT

public:
    // `end` is how the program ends when the window is closed.
    Form1(RandomSource &random, MonotonicClock &clock, ProgramEnd end, QWidget *parent = nullptr);

    const GameController &Controller() const { return controller_; }
    // The picture every cell showing `value` shares.
    const QPixmap &RingPicture(RingValue value) const { return imgRingMain[ToIndex(value)]; }

    // The window has been created: the controller shows it and starts a new game.
    void Form_Load();

    // GameView
    void SetCellPicture(CellIndex cell, RingValue value) override;
    void SetCellEnabled(CellIndex cell, bool enabled) override;
    void SetButtonEnabled(Button button, bool enabled) override;
    void SetButtonCaption(Button button, const std::string &text) override;
    void FocusButton(Button button) override;
    void SetLabelCaption(Label label, const std::string &text) override;
    void SetTimerEnabled(bool enabled) override;
    void PumpEvents() override;
    void ShowWindow() override;
    [[noreturn]] void EndProgram() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Unload();
    void cmdNewGame_Click();
    void cmdNextLevel_Click();
    void imgRing_Click(CellIndex index);
    void Timer1_Timer();

    QPushButton *ButtonFor(Button button) const;
    QLabel *LabelFor(Label label) const;

    void MatchPicturesToPixelRatio(qreal ratio);

    // The source pictures, indexed by ring value; every cell shows one of these four.
    std::array<QPixmap, 4> imgRingMain;
    ScreenFollower screen_follower_;  // renders them again when the window's ratio changes

    std::array<RingCell *, kCellCount> imgRing{};
    QPushButton *cmdNewGame;
    QPushButton *cmdNextLevel;
    QLabel *lblLevel;
    QLabel *lblSeconds;
    QLabel *lblGameRecord;
    QWidget *Line1;  // the bottom white rule, above the game record
    QWidget *Line2;  // the top white rule, below the level and the seconds
    QTimer *Timer1;

    ProgramEnd end_;
    EventPump pump_;
    GameController controller_;
};
