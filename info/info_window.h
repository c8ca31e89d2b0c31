// The personal info window: one fighter's portrait, rank, attributes and
// awards, its inventory with drag and drop between the slots, the ground
// or vehicle page, and the keyboard chooser of the hand item.
//
// The window is made once, at its first opening, and kept hidden between
// openings (InfoWindowKeeper): each opening starts its controls over and
// fills them for the fighter the pages were opened for. Browsing to
// another fighter closes the pages and opens new ones, and the window
// shows them.
//
// Everything the player does on it goes through the door
// (rules/player_input.h); the window shows what the rules did. It sees the
// game only as const, and draws the fighter it was opened for by its
// entry, whoever the battle acts for.
//
// Its controls are its own; each carries the name the game gives it as
// its object name ("imgInv(30)" for one of a row).
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>

#include "content/game.h"
#include "drawing/font.h"
#include "drawing/inv_slots.h"
#include "info/let_go_watch.h"
#include "info/window_keys.h"
#include "platform/controls.h"
#include "rules/hand_chooser.h"
#include "rules/item_moves.h"
#include "rules/player_input.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace bv {

class InfoWindow : public QWidget {
public:
    // g: the game, seen only; door: the one way the window changes it.
    // pen: the font's pen; groundPage: the ground page shown (0..2), which
    // outlives each opening. The battle window keeps both.
    InfoWindow(const Game& g, InputDoor door, TextPen& pen, int16_t& groundPage, QWidget* parent);

    // --- told by its keeper --------------------------------------------------
    // Starts the window over, fills it for the fighter the pages were
    // opened for and shows it.
    void Form_Load();
    // The rules read the pages again after an action of the battle: the
    // window shows its fighter as the battle left it.
    void ShowPagesAgain();
    // The pages it showed have closed: it takes no input any more.
    void Gone();

    // A citation: frames ribbon `award` (0..24); any other number hides the
    // frame and parks it.
    void FrameAward(int award);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr const char* Caption = "Brakvane :: Personal Info";
    static constexpr int Width = 760;
    static constexpr int Height = 640;
    // The repeat interval, in ms, after an arrow picture or a key was let
    // go.
    static constexpr int RepeatAfterArrow = 400;
    static constexpr int RepeatAfterKey = 800;
    // The button faces of the depot: CLOSE and MORE, each followed by its
    // pressed face.
    static constexpr int FaceClose = 6;
    static constexpr int FaceMore = 8;

    void BuildControls();
    void StartControls();
    void ConnectHandlers();
    // The player's close, through the door: the pages close unless an
    // item rides on the mouse, and the window goes with them.
    void Form_Unload();
    void BrowseFighter(int dir);
    // Hands the player's input to the door; nothing once the window has
    // gone.
    InputResult Door(const PlayerInput& input);
    // Whether the door takes input now: the window's own reactions (a
    // pressed face, the repeat) follow it.
    bool TakesInput() const { return !gone_ && !door_.Dropped(); }
    // The fighter the window shows.
    const UnitRec& Shown() const { return g.Units[owner_]; }
    // The slot the item on the mouse came from, -1 when nothing is dragged:
    // the drag record's.
    int16_t flgDrag() const { return g.InfoPages.drag.flgDrag; }

    // --- handlers ---------------------------------------------------------------
    // While an input runs (g.Busy) the door drops the window's clicks, keys
    // and repeats: the items and the fighter are the action's.
    void Form_MouseDown(MouseButton button, int shift, float x, float y);
    void Form_MouseMove(HeldButtons held, int shift, float x, float y);
    // key as the window's key table names it; shift 1 Shift, 2 Ctrl, 4 Alt.
    void Form_KeyDown(InfoKey key, int shift);
    void Form_KeyUp(InfoKey key, int shift);
    void cmdPrev_Click();
    void cmdNext_Click();
    void cmdGndPage_Click(int index);
    void picB1_MouseDown();
    void picB1_MouseUp();
    void imgUpDn_MouseDown(int index);
    void imgUpDn_MouseUp(int index);
    void imgAward_MouseMove(int index);
    void imgDel_Click();
    void timerArrow_Timer();

    // --- the page routines ------------------------------------------------------
    void ShowMoreInfo();
    void ShowPersonal();
    void ShowAwards();
    void ShowHandFlag();
    void ShowBodySlots();
    void ShowSpareSlots();
    void ShowPack();
    void ShowGroundPage();
    // Whether the ground page holds the vehicle's stash, and the page shown.
    void ShowGroundSource();
    void ShowPages();
    void ShowButtonFace(int face);
    void ShowSlot(int16_t slot);
    void FitSlot(int16_t slot);
    void ValueBarDraw(int16_t value, int16_t y);

    // --- drag and drop ------------------------------------------------------------
    int16_t SlotAt(int x, int y) const;
    // One step of the chooser through the door, shown; false when the door
    // did not take it.
    bool ChooseHandItem(ChooserStep step);
    // Holds step down (by an arrow picture or by a key) and steps once.
    void HoldStep(ChooserStep step, bool byArrow);
    // Nothing held any more; the repeat will start from interval.
    void LetGoOfStep(int interval);
    // What the watch heard let go, wherever it was.
    void StepLetGo(LetGoWatch::LetGo what);
    void ShowDragPicture(const std::string& name);
    bool ShowsOnly(const QObject* control) const;
    // Shows what a click on the inventory moved (rules/item_moves.h).
    void ShowClick(const ClickResult& click);
    // Shows the slots and the drag picture after MoveItem.
    void ShowMove(const MoveResult& move);
    // Nothing on the mouse any more: the drag picture back at rest.
    void ParkDragPicture();

    // --- the window's controls, named as the game names them ---------------
    ImageControl* imgFace = nullptr;
    ImageControl* imgChevron = nullptr;
    ImageControl* imgManFlag = nullptr;
    QPushButton* cmdPrev = nullptr;
    QPushButton* cmdNext = nullptr;
    QLineEdit* txtAPC = nullptr;
    QLineEdit* txtFullname = nullptr;
    std::array<QPushButton*, 3> cmdGndPage{};
    PictureBox* picB1 = nullptr;
    PictureBox* Picture2 = nullptr;
    QLabel* lblInv = nullptr;
    // Slot pictures 0..59 and the drag slot 100; the others stay null.
    std::array<SlotImage*, InventorySize> imgInv{};
    ImageControl* imgPack = nullptr;
    ImageControl* imgFlag = nullptr;
    std::array<ImageControl*, 4> imgUpDn{};
    ImageControl* imgDel = nullptr;
    ImageControl* imgDrag = nullptr;
    ImageControl* imgDragSwap = nullptr;
    std::array<ImageControl*, 25> imgAward{};
    ImageControl* imgAwardBorder = nullptr;
    PictureBox* picScript = nullptr;
    QTimer* timerArrow = nullptr;

    const Game& g;
    InputDoor door_;
    TextPen& pen_;
    int16_t& groundPage_;  // the page buttons choose it, CLOSE sets it back to 0
    int16_t owner_;
    // The window's picture without the fighter's page, and with it.
    const QImage background_;
    QImage surface_;
    // Whether the window was opened, and the fighter's page drawn on
    // surface_, since it was made.
    bool opened_ = false;
    bool pageDrawn_ = false;
    ChooserStep arrowHeld_ = ChooserStep::None;
    // Whether an arrow picture holds the step, rather than a key.
    bool heldByArrow_ = false;
    // While a step is held: its let-go, in whatever window it comes.
    LetGoWatch letGo_;
    // The face MORE/CLOSE rests on: FaceMore, or FaceClose while the
    // more-info panel shows. Pressed, it shows the face after it.
    int picB1Face_ = FaceMore;
    // The pages it showed have closed.
    bool gone_ = false;
    // The release that ends a double click: like its press, no click.
    bool dropNextRelease_ = false;
};

// The personal info window of the battle window: shown and dismissed as
// the rules tell the battle window (FieldView::InfoWindowShow). The window
// is made at the first opening and kept, hidden, for the next: closing it
// inside one of its own handlers (the close, the browse) deletes nothing.
class InfoWindowKeeper {
public:
    // g and door: the battle window's, for each window; pen: the font's
    // pen and groundPage the ground page shown, which the battle window
    // keeps; parent: the battle window, over which the info window opens.
    InfoWindowKeeper(const Game& g, InputDoor door, TextPen& pen, int16_t& groundPage,
                     QWidget* parent);
    ~InfoWindowKeeper();
    InfoWindowKeeper(const InfoWindowKeeper&) = delete;
    InfoWindowKeeper& operator=(const InfoWindowKeeper&) = delete;

    // The pages opened (true): a window shows them, unless one does
    // already. The pages closed (false): the window goes.
    void Show(bool open);
    // The pages were read again: the window shows them.
    void Refresh();
    // Frames ribbon `award` on the window (InfoWindow::FrameAward).
    void FrameAward(int award);

private:
    const Game& g;
    InputDoor door_;
    TextPen& pen_;
    int16_t& groundPage_;
    QWidget* parent_;
    // The window that shows the pages, or null while none does.
    InfoWindow* Showing() const { return window_ && shown_ ? window_.data() : nullptr; }

    // Made at the first opening, kept until the keeper goes.
    QPointer<InfoWindow> window_;
    // Whether it shows pages: from an opening to the pages' close.
    bool shown_ = false;
};

// The more-info text of fighter unit, each line ended by a carriage return.
std::string MoreInfoText(const Game& g, int16_t unit);

}  // namespace bv
