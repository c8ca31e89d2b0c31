// The battle window: the battlefield behind its opening, the rulers,
// scroll bars, small map, log, fighter panel, weapon bar, mode list and
// buttons. It is the game's FieldView: the rules tell it what happened and
// it draws, animates, logs and plays sounds.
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
#include <vector>

#include "content/field_view.h"
#include "content/game.h"
#include "drawing/font.h"
#include "platform/controls.h"
#include "platform/sound.h"
#include "rules/player_input.h"
#include "screen/small_map_build.h"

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

    // Where the battlefield's corner lies in the window with the view at
    // the field's corner: just inside the left and upper strips.
    static constexpr int AreaLeft = 20;
    static constexpr int AreaTop = 10;
    // The small maps show a cell as two pixels a side: the battlefield
    // reduced by this factor.
    static constexpr int SmallMapReduction = CellSize / 2;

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
    void LiveUntil(std::chrono::steady_clock::time_point deadline) override;
    void AddToLog(const std::string& text, LogLine ending) override;
    void PlaySound(const std::string& name, int column) override;
    void PaintCell(int x, int y) override;
    void PaintCellUnit(int x, int y) override;
    void FighterChanged(int unit, FigureChange change) override;
    void FighterStepped(int unit, int fromX, int fromY, bool seen) override;
    void CenterOnUnit(int unit) override;
    void FlightBegins() override;
    void FlightPasses(int x, int y) override;
    void FlightEnds() override;
    void ShowCellEffect(CellEffect effect, int x, int y) override;
    void PanelRefresh(StatusMode mode) override;
    void ShowInvSlot(int slot) override;
    void ShowWeaponBarRounds(int rounds) override;
    void ShowHandFlag(const std::string& country, const std::string& name) override;
    void ShowStance(int n) override;
    void ShowStopState(bool fireInMotion) override;
    void ShowEnemyCounter(int count) override;
    void ShowWindow() override;
    void SettingUpBattle(bool underway) override;
    void Progress(ProgressCommand command) override;
    void SetMapBuilding(bool building) override;
    // Rebuilds the small map from the whole battlefield picture.
    void AreaMapRefresh();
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
    // The sound device opens a while after a battle is set up.
    void OpenSoundSoon();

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

    // --- the battlefield's fighters (field_paint.cpp, field_figure.cpp) ----------
    // The 20 x 20 background buffer of entry unit (0..39): what lies on the
    // battlefield under its figure. Restore copies it back at pixel at,
    // erasing the figure; save takes the battlefield there into it.
    PictureBox& Buffer(int unit);
    void RestoreBackground(int unit, QPoint at);
    void SaveBackground(int unit, QPoint at);
    // The figure of fighter u (side, stance, facing) at (px, py); n counts
    // sheet cells on from it (0 for the figure itself).
    void PaintFigure(const UnitRec& u, int n, int px, int py);
    // Masked marker n (12 a charge, 13 a weapon on the ground, 14 a body).
    void PaintSprite(int n, int px, int py);
    void MaskedBlitOnArea(int px, int py, const QImage& sheet, int sx, int sy, int maskOffset);
    // Fighter unit's figure taken from pixel at, where it stands on cell
    // from, to cell to: one pixel a frame at its stance's pace, or drawn
    // again in place when to is from. seen false: an enemy no player
    // fighter has sighted, whose buffer follows it and nothing is drawn.
    void DrawFigure(int unit, QPoint at, QPoint from, QPoint to, bool seen);
    // The occupant of cell (x, y), if any, drawn again where its record
    // puts it.
    void RedrawOccupant(int x, int y);

    // --- a projectile's trail (field_trail.cpp) ---------------------------------
    // Lift takes the newest stretch of a live trail off the battlefield
    // before a repaint; put back draws it again over what was painted.
    void LiftTrail();
    void PutTrailBack();

    // --- overlays (overlays.cpp) -------------------------------------------------
    // What ForestCover does with the canopy of a trees cell: paints it into
    // the battlefield over the figure just drawn, shows it as an overlay
    // above the battlefield (a walker entering the cell), or hides the
    // overlay.
    enum class CanopyMode { Paint, Show, Hide };
    void ForestCover(CanopyMode mode, int x, int y);
    // The blast over the 3 x 3 cells from (x, y), the target frames over
    // cell (x, y).
    void ShowBlowup(int x, int y);
    void ShowTarget(int x, int y);
    // The ruler marks at the current fighter, and at a figure drawn at
    // pixel (px, py).
    void PlaceMarks();
    void PlaceMarksAt(int px, int py);

    // --- the view and the small map (field_scroll.cpp) -------------------------
    // The walker drawn at pixel (px, py) has moved one pixel by (dX, dY): a
    // walker past the middle of the view in the direction of its step stays
    // where it is on the screen while the field slides under it.
    void FollowWalker(int px, int py, int dX, int dY);
    void MiniMapHilite();
    // Shrinks cell (x, y) of the battlefield into its small-map square.
    void AreaMapPaintCell(int x, int y);
    // Moves the small map's dot to cell (x, y), in the colour of unit's
    // team.
    void SetMapDot(int x, int y, int unit);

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
    // A cell's background for each entry of the two teams that fight.
    std::array<PictureBox*, FirstEntryOf(BlockCivilians)> picBuffer{};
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
    uint8_t wholeMapShown_ = 0;    // each toggle of the overview inverts its bits
    bool mapBuilding_ = false;     // the map loader's pass over the whole field runs
    SmallMapBuild smallMapBuild_;  // the small map, as that pass builds it
    SoundOutput sound_;
    TextPen pen_;  // the font's one pen, lent to the personal info window
    // The personal info window's ground page, lent to each opening: it
    // outlives the window.
    int16_t infoGroundPage_ = 0;
    std::unique_ptr<InfoWindowKeeper> info_;  // the personal info window of each opening
    // The trail of the projectile in flight, oldest pass first: each
    // pixel it covers with the colour it covered.
    struct TrailDot {
        int x = 0, y = 0;
        int32_t covered = 0;
    };
    std::vector<TrailDot> trail_;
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
