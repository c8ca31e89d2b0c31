// The battle window: the battlefield behind its opening, the rulers,
// scroll bars, small map, log, fighter panel, weapon bar, mode list and
// buttons. It is the game's FieldView: the rules draw, log and play sounds
// through it.
//
// It sees the game only as const: what the player does goes through its
// door (rules/player_input.h), and the start of the battle is run by the
// owner of the game (LoadBattleWindow, below).
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "content/field_view.h"
#include "content/game.h"
#include "drawing/font.h"
#include "platform/controls.h"
#include "platform/sound.h"
#include "rules/player_input.h"

class QAction;
class QComboBox;
class QPushButton;
class QScrollBar;

namespace bv {

class FieldLog;
class FighterPanel;
class InfoWindowKeeper;
class MiniMapWindow;
class ProgressWindow;
class SlotImage;

class FieldWindow : public QMainWindow, public FieldView {
    Q_OBJECT
public:
    static constexpr const char* Caption = "Brakvane :: Field";

    // The window of game g: it attaches itself as the game's view for as
    // long as it lives, and keeps g only as const beside its door.
    explicit FieldWindow(Game& g);
    ~FieldWindow() override;

    // An operation no menu or key reaches: loads the small-map window,
    // which shows the battlefield at a tenth.
    void OpenMiniMap();
    // The small-map window, null until first opened.
    MiniMapWindow* MiniMap() const;

    // Ends the program the way the start chose (set by the start routine).
    std::function<void()> onQuit;

    // --- FieldView ------------------------------------------------------------
    void Yield() override;
    void AddToLog(const std::string& text, LogLine ending) override;
    void PlaySound(const std::string& name, int column) override;
    void PaintCell(int x, int y) override;
    void PaintCellUnit(int x, int y) override;
    int32_t AreaPixel(int x, int y) override;
    void AreaSetPixel(int x, int y, int32_t rgb) override;
    void AreaRefresh() override;
    void AreaSetVisible(bool visible) override;
    void AreaClear() override;
    void RestoreBackground(int unit, int px, int py) override;
    void SaveBackground(int unit, int px, int py) override;
    void PaintPeopleSprite(int n, int px, int py) override;
    void PaintSprite(int n, int px, int py) override;
    void ForestCover(CanopyMode mode, int x, int y) override;
    void PlaceMarks() override;
    void CenterOnUnit(int unit) override;
    void ShowBlowup(int kind, int x, int y) override;
    void ShowTarget(int kind, int x, int y) override;
    void FollowWalker(int px, int py, int dX, int dY) override;
    void MiniMapHilite() override;
    void AreaMapPaintCell(int x, int y) override;
    void SetMapDot(int x, int y, int32_t rgb) override;
    void PanelRefresh(StatusMode mode) override;
    void ShowInvSlot(int slot) override;
    void ShowWeaponBarRounds(int rounds) override;
    void ShowHandFlag(const std::string& country, const std::string& name) override;
    void ShowStance(int n) override;
    void ShowStopState(bool fireInMotion) override;
    void ShowEnemyCounter(int count) override;
    void ShowWindow() override;
    void Progress(ProgressCommand command) override;
    void SetMapBuilding(bool building) override;
    void AreaMapRefresh() override;
    void ShowModeList(const std::vector<std::string>& entries, int selected) override;
    void ShowModeSelected(int index) override;
    void MessageBox(const std::string& text) override;
    void Quit() override;
    void InfoWindowShow(bool open) override;
    void InfoWindowRefresh() override;
    void InfoAwardFrame(int award) override;
    void AreaWholeToggle() override;
    void ShowLastSeenEnemy(int index) override;

    // Repaints cell (x, y) onto target with the tile at sheet column tileX,
    // row tileY, or the cell's own tile when either is -1.
    void PaintCell(int x, int y, PictureBox& target, int tileX, int tileY);

    // 255 while the whole-field overview shows, else 0.
    uint8_t WholeMapShown() const { return wholeMapShown_; }

    // Reduces all of src into dst, which becomes 1/factor of its size. It
    // works on the pictures given: the small-map window draws with it too.
    static void picStretch(PictureBox& src, PictureBox& dst, int factor);

    // The sound output, seen: which slot plays next, what it holds.
    const SoundOutput& Sound() const { return sound_; }
    // Voice sounds (names beginning "voice") are heard only while on; the
    // start turns them off for good.
    void SetVoiceOn(bool on) { voiceOn_ = on; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void ConnectHandlers();
    void KeepKeysForTheBattle(QWidget* client);

    // --- handlers of the player's input -------------------------------------------
    void area_MouseDown(MouseButton button, int shift, float x, float y);
    void area_MouseMove(HeldButtons held, int shift, float x, float y);
    void Form_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void cmdNextTurn_Click();
    void cmdHTTP_Click();
    void comboMode_Click();
    void imgEnemyCount_Click();
    void picBarWeapon_Click();
    void imgInv_Click();
    void imgStance_Click(int index);
    void imgStop_Click();
    void mnuInfo_Click();
    void mnuExit_Click();

    // Describes the cell under battlefield pixel (X, Y) in the field's
    // tooltip and the caption. A point off the battlefield changes nothing.
    void AreaShowCellInfo(int X, int Y);

    // --- scrolling, small map, overview ------------------------------------------
    void AreaCenterOn(int x, int y);
    void HScrollArea_Scroll();
    void VScrollArea_Scroll();
    void HScrollArea_Change();
    void VScrollArea_Change();
    void picAreaMap_MouseDown(MouseButton button, int shift, float x, float y);
    void picAreaMap_MouseMove(HeldButtons held, int shift, float x, float y);
    void picAreaMapCover_MouseDown(MouseButton button, int shift, float x, float y);
    void picAreaWhole_MouseDown(MouseButton button, int shift, float x, float y);

    // --- the rest of the picture-stretching routines ----------------------------
    void picStretchSquare(int x, int y);
    void picMicroMapHilite();
    static void picAdjust(PictureBox& src, PictureBox& dst, int brightness, int contrast,
                          int colorfulness);
    void picAdjustSquare(double level, int x, int y);
    static void picAnything(PictureBox& src, PictureBox& dst, int factor, int brightness,
                            int contrast, int colorfulness);

    PictureBox& Buffer(int unit);
    // The figure of fighter u (side, stance, facing) at (px, py); n as in
    // PaintPeopleSprite.
    void PaintFigure(const UnitRec& u, int n, int px, int py);
    // The ruler marks at fighter u.
    void PlaceMarksOf(const UnitRec& u);
    void MaskedBlitOnArea(int px, int py, const QImage& sheet, int sx, int sy, int maskOffset);

    // --- the window's controls, named as the game names them ---------------
    PictureBox* area = nullptr;
    PictureBox* picSlateU = nullptr;
    ImageControl* imgMarkH = nullptr;
    PictureBox* picSlateL = nullptr;
    PictureBox* picSlateR = nullptr;
    ImageControl* imgMarkV = nullptr;
    QScrollBar* VScrollArea = nullptr;
    PictureBox* picSlateD = nullptr;
    QScrollBar* HScrollArea = nullptr;
    FieldLog* cmbLog = nullptr;
    ImageControl* imgEnemyCount = nullptr;
    PictureBox* picAreaMap = nullptr;
    PictureBox* picAreaMapUnit = nullptr;
    PictureBox* picAreaMapCover = nullptr;
    QPushButton* cmdHTTP = nullptr;
    std::array<ImageControl*, 4> imgStance{};
    ImageControl* imgStop = nullptr;
    std::unique_ptr<FighterPanel> panel_;  // the bars, their figures, the durability column
    PictureBox* picBarWeapon = nullptr;
    ImageControl* imgFlag = nullptr;
    SlotImage* imgInv0 = nullptr;
    QComboBox* comboMode = nullptr;
    QPushButton* cmdNextTurn = nullptr;
    std::array<PictureBox*, 40> picBuffer{};
    PictureBox* picAreaWhole = nullptr;
    PictureBox* picForest = nullptr;
    ShapeBox* shpSelect = nullptr;
    ImageControl* imgBlowup = nullptr;
    ImageControl* imgCover = nullptr;
    QAction* mnuInfo = nullptr;
    QAction* mnuExit = nullptr;

    // The game as the window sees it, and the one way it changes it.
    const Game& g;
    InputDoor door_;
    AttachedView attached_;
    uint8_t wholeMapShown_ = 0;  // each toggle of the overview inverts its bits
    bool mapBuilding_ = false;   // the map loader's pass over the whole field runs
    SoundOutput sound_;
    TextPen pen_;  // the font's one pen, lent to the personal info window
    // The personal info window's ground page, lent to each opening: it
    // outlives the window.
    int16_t infoGroundPage_ = 0;
    std::unique_ptr<InfoWindowKeeper> info_;  // the personal info window of each opening
    std::unique_ptr<ProgressWindow> progress_;
    QPointer<MiniMapWindow> miniMap_;
    // Voice sounds are heard.
    bool voiceOn_ = false;
};

// The battle window loads: the first battle is set up on game g, whose
// view the window is (StartBattle), with a seed from the clock; what the
// windows will show of pic/ is checked first. The owner of the game runs
// it once, after building the window.
void LoadBattleWindow(Game& g);

// Draws a masked cell: its mask (maskOffset below it on the sheet) with
// SRCAND, then its image with SRCINVERT, so only the figure shows.
void MaskedBlit(QImage& dst, int dx, int dy, const QImage& sheet, int sx, int sy, int maskOffset);

}  // namespace bv
