// The personal info window: one fighter's portrait, rank, attributes and
// awards, its inventory with drag and drop between the slots, the ground
// or vehicle page, and the keyboard chooser of the hand item.
//
// One object is one opening of the window: it is built and filled when
// the window opens and deleted when it closes. Browsing to another fighter
// closes it and opens a new one.
//
// Its controls are its own; each carries the name the game gives it as
// its object name ("imgInv(30)" for one of a row).
#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "content/game.h"
#include "drawing/font.h"
#include "drawing/inv_slots.h"
#include "info/let_go_watch.h"
#include "platform/controls.h"
#include "rules/hand_chooser.h"
#include "rules/item_moves.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace bv {

class InfoWindow : public QWidget {
public:
    // pen: the font's pen; groundPage: the ground page shown (0..2), which
    // outlives each opening. The battle window keeps both.
    InfoWindow(Game& g, TextPen& pen, int16_t& groundPage, QWidget* parent);

    // Fills the window for the current fighter and shows it.
    void Form_Load();
    // Asks the window to close, as the player does; false when it refused
    // (an item is on the mouse).
    bool Unload();
    // Hides and unloads the window on pages the rules have closed already.
    void Dismiss();
    // The fighter the window was opened for.
    int16_t Owner() const { return owner_; }

    // --- while the battle window runs an action ----------------------------
    // Before it: the item on the mouse goes back where it was taken from,
    // then the rules give the pages back (GiveInfoPagesBack,
    // rules/info_pages.h). The rules then find every item where it lies.
    void GivePagesBack();
    // After it: the rules read the ground page again (TakeInfoPagesAgain)
    // and the window shows its fighter as the battle left it, or it closes
    // when its fighter is dead or the battle is over.
    void TakePagesAgain();
    // At the end of the program: puts down what is on the mouse, writes
    // the pages back and closes, whatever it holds.
    void CloseForGood();

    // A citation: frames ribbon `award` (0..24); any other number hides the
    // frame and parks it.
    void FrameAward(int award);

    // --- what the window shows, read only ----------------------------------
    // The slot the item on the mouse came from, -1 when nothing is dragged:
    // the drag record's.
    int16_t flgDrag() const { return drag_.flgDrag; }
    // The chooser step held down.
    ChooserStep ArrowHeld() const { return arrowHeld_; }
    // The window's persistent picture: background, attribute text, bars.
    const QImage& surface() const { return surface_; }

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
    void ConnectHandlers();
    // Form_Unload: false (the cancel flag) while an item is on the mouse.
    bool Form_Unload();
    // No longer the open window: takes no input any more.
    void Gone();
    void BrowseFighter(int dir);
    bool InputWaits() const { return g.Busy || unloaded_; }

    // --- handlers ---------------------------------------------------------------
    // While the battle window runs an action (g.Busy) the window takes no
    // clicks, keys or repeats: the items and the fighter are the action's.
    // Once closed it takes none either.
    void Form_MouseDown(int button, int shift, float x, float y);
    void Form_MouseMove(int button, int shift, float x, float y);
    // key is a key code of the game's table (13 Enter, 38 Up, 40 Down,
    // 98 and 104 keypad 2 and 8); shift 1 Shift, 2 Ctrl, 4 Alt.
    void Form_KeyDown(int key, int shift);
    void Form_KeyUp(int key, int shift);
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
    // One step of the chooser as ArrowHeld says, shown.
    void ChooseHandItem();
    // Holds step down (by an arrow picture or by a key) and steps once.
    void HoldStep(ChooserStep step, bool byArrow);
    // Nothing held any more; the repeat will start from interval.
    void LetGoOfStep(int interval);
    // What the watch heard let go, wherever it was.
    void StepLetGo(LetGoWatch::LetGo what);
    void ShowDragPicture(const std::string& name);
    bool ShowsOnly(const QObject* control) const;
    // Takes, puts down or reloads with a click (button 2: right) on slot,
    // and shows what moved.
    void DragAt(int button, int16_t slot);
    // Shows the slots and the drag picture after MoveItem.
    void ShowMove(const MoveResult& move);
    // Puts the item on the mouse down where it finds a place
    // (rules/item_moves.h), and shows where.
    void PutDownDraggedItem();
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

    Game& g;
    TextPen& pen_;
    int16_t& groundPage_;  // the page buttons choose it, CLOSE sets it back to 0
    int16_t owner_;
    QImage surface_;
    // The drag under way, as the item moves keep it; the window only shows
    // it.
    DragRec drag_;
    ChooserStep arrowHeld_ = ChooserStep::None;
    // Whether an arrow picture holds the step, rather than a key.
    bool heldByArrow_ = false;
    // While a step is held: its let-go, in whatever window it comes.
    LetGoWatch letGo_;
    // The face MORE/CLOSE rests on: FaceMore, or FaceClose while the
    // more-info panel shows. Pressed, it shows the face after it.
    int picB1Face_ = FaceMore;
    bool unloaded_ = false;
    // Set by CloseForGood: the close is not refused.
    bool closingForGood_ = false;
    // The release that ends a double click: like its press, no click.
    bool dropNextRelease_ = false;
};

// One key the personal info window takes, and the code of the window's
// key table that its key handler (Form_KeyDown) knows it by.
struct InfoKeyBinding {
    int key = 0;              // a Qt::Key
    bool keypadOnly = false;  // taken only from the numeric keypad
    int code = 0;
};

// Every key the personal info window takes; any other key reaches its key
// handler as code 0 and does nothing.
std::span<const InfoKeyBinding> InfoWindowKeys();

// Opens the personal info window on the current fighter, as the player
// does: the rules open the pages (OpenInfoPages), the window shows them.
// Nothing when it is open already.
void OpenInfoWindow(Game& g, TextPen& pen, int16_t& groundPage);
// Shows the window on the pages the rules opened; nothing when it is open
// already or no pages are open. It prints with the font's pen and shows
// the ground page groundPage, both kept by the battle window.
void ShowInfoWindow(Game& g, TextPen& pen, int16_t& groundPage);

// The open info window, or null.
InfoWindow* OpenedInfoWindow();

// The more-info text of fighter unit, each line ended by a carriage return.
std::string MoreInfoText(const Game& g, int16_t unit);

}  // namespace bv
