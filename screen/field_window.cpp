#include "screen/field_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <chrono>

#include "art/sheet_names.h"
#include "drawing/depot.h"
#include "drawing/font.h"
#include "drawing/inv_slots.h"
#include "info/info_window.h"
#include "platform/pictures.h"
#include "platform/raster.h"
#include "rules/player_input.h"
#include "screen/field_log.h"
#include "screen/mini_map_window.h"
#include "screen/panel.h"
#include "screen/progress_window.h"

namespace bv {

namespace {

constexpr int32_t FieldGreen = Rgb(0, 84, 0);
constexpr int32_t BufferGreen = Rgb(0, 80, 0);

}  // namespace

FieldWindow::FieldWindow(Game& game)
    : g(game),
      door_(game),
      attached_(game, *this),
      info_(std::make_unique<InfoWindowKeeper>(g, door_, pen_, infoGroundPage_, this)) {
    setWindowTitle(Caption);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    QFont font = this->font();
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);

    mnuInfo = menuBar()->addAction("Personal &Info");
    mnuInfo->setObjectName("mnuInfo");
    mnuExit = menuBar()->addAction("E&xit");
    mnuExit->setObjectName("mnuExit");

    auto* client = new QWidget(this);
    client->setObjectName("client");
    client->setFixedSize(799, 636);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    BuildControls();
    ConnectHandlers();
    KeepKeysForTheBattle(client);
    qApp->installEventFilter(this);
    move(4, 102 - menuBar()->sizeHint().height());
}

// The keys command the fighters: no control may take the keyboard, or a
// Space would also press the focused button and arrows would also change
// the focused list.
void FieldWindow::KeepKeysForTheBattle(QWidget* client) {
    for (QWidget* w : client->findChildren<QWidget*>()) w->setFocusPolicy(Qt::NoFocus);
}

FieldWindow::~FieldWindow() { qApp->removeEventFilter(this); }

// Every control of the window in its stacking order: later ones lie in
// front of earlier ones, so the strips and the panel cover the battlefield
// outside its opening.
void FieldWindow::BuildControls() {
    QWidget* w = centralWidget();

    area = Place(new PictureBox(w, "area", FieldGreen), AreaLeft, AreaTop, MapWidth * CellSize,
                 MapHeight * CellSize);
    area->setMouseTracking(true);

    picSlateU = Place(new PictureBox(w, "picSlateU", 0), 0, 0, 801, 10);
    picSlateU->setPicture(WindowArt(art::SlateU, 801, 10));
    imgMarkH = new ImageControl(picSlateU, "imgMarkH");
    imgMarkH->setPicture(WindowArt(art::MarkH, 20, 10));
    imgMarkH->move(AreaLeft, 0);

    picSlateL = Place(new PictureBox(w, "picSlateL", 0), 0, 10, 20, 470);
    // The left strip takes no input: nothing listens to its mouse, and it
    // keeps clicks from the field that lies under it.
    picSlateL->setPicture(WindowArt(art::SlateL, 20, 470));

    picSlateR = Place(new PictureBox(w, "picSlateR", 0), 780, 2, 20, 470);
    picSlateR->setPicture(WindowArt(art::SlateR, 20, 470));
    imgMarkV = new ImageControl(picSlateR, "imgMarkV");
    imgMarkV->setPicture(WindowArt(art::MarkV, 10, 20));
    imgMarkV->move(0, AreaTop);

    VScrollArea = Place(new QScrollBar(Qt::Vertical, picSlateR), 0, 288, 17, 177);
    VScrollArea->setObjectName("VScrollArea");
    VScrollArea->setRange(0, 460);
    VScrollArea->setSingleStep(CellSize);
    VScrollArea->setPageStep(460);

    picSlateD = Place(new PictureBox(w, "picSlateD", 0), 0, 470, 801, 200);
    picSlateD->setPicture(WindowArt(art::SlateD, 801, 200));

    HScrollArea = Place(new QScrollBar(Qt::Horizontal, picSlateD), 568, 0, 209, 17);
    HScrollArea->setObjectName("HScrollArea");
    HScrollArea->setRange(0, 760);
    HScrollArea->setSingleStep(CellSize);
    HScrollArea->setPageStep(760);

    cmbLog = Place(new FieldLog(picSlateD), 16, 8, 425, 21);

    imgEnemyCount = Place(new ImageControl(picSlateD, "imgEnemyCount"), 448, 8, 25, 19);
    imgEnemyCount->hide();

    picAreaMap = Place(new PictureBox(picSlateD, "picAreaMap", FieldGreen), 16, 40, 152, 92);
    picAreaMap->setMouseTracking(true);
    picAreaMapUnit = Place(new PictureBox(picAreaMap, "picAreaMapUnit", 0), 104, 8, 2, 2);
    picAreaMapCover =
        Place(new PictureBox(picAreaMap, "picAreaMapCover", FieldGreen), 0, 0, 76, 46);
    picAreaMapCover->hide();

    cmdHTTP = Place(new QPushButton("Brakvane web site", picSlateD), 200, 56, 153, 25);
    cmdHTTP->setObjectName("cmdHTTP");

    static const char* stanceTips[4] = {"prone", "crouch", "stand", "run"};
    for (int i = 0; i < 4; ++i) {
        imgStance[i] = new ImageControl(picSlateD, Indexed("imgStance", i).c_str());
        Place(imgStance[i], 471 + 35 * i, 48, 32, 25);
        imgStance[i]->setToolTip(stanceTips[i]);
    }

    imgStop = Place(new ImageControl(picSlateD, "imgStop"), 616, 48, 32, 25);
    imgStop->setToolTip("stop for fire");

    panel_ = std::make_unique<FighterPanel>(picSlateD);

    picBarWeapon = Place(new PictureBox(picSlateD, "picBarWeapon", 0), 656, 31, 117, 42);
    imgInv0 = Place(new SlotImage(picBarWeapon, "imgInv(0)", SlotShape::LongAtHome), 0, 0, 117, 42);
    // The flag lies over the item picture so that it shows.
    imgFlag = Place(new ImageControl(picBarWeapon, "imgFlag"), 96, 2, 18, 12);

    comboMode = Place(new QComboBox(picSlateD), 656, 80, 121, 21);
    comboMode->setObjectName("comboMode");

    cmdNextTurn = Place(new QPushButton("End Turn", picSlateD), 656, 120, 123, 25);
    cmdNextTurn->setObjectName("cmdNextTurn");

    for (int u = 0; u < static_cast<int>(picBuffer.size()); ++u) {
        QWidget* parent = u == 0 ? static_cast<QWidget*>(picSlateD) : w;
        picBuffer[u] = Place(new PictureBox(parent, Indexed("picBuffer", u).c_str(), BufferGreen),
                             0, 0, CellSize, CellSize);
        picBuffer[u]->hide();
    }

    picAreaWhole = Place(new PictureBox(w, "picAreaWhole", FieldGreen), 0, 376, 33, 9);
    picAreaWhole->hide();

    picForest = Place(new PictureBox(area, "picForest", 0), 288, 24, 440, 40);
    picForest->setPicture(Sheets().forest);
    picForest->hide();
    shpSelect =
        Place(new ShapeBox(area, "shpSelect", Rgb(255, 255, 128)), 8, 440, CellSize, CellSize);
    shpSelect->hide();
    // The blast and the canopy take no input: the field under them takes
    // the mouse. They stay enabled, as a disabled picture draws greyed.
    imgBlowup = Place(new ImageControl(area, "imgBlowup"), 680, 0, 60, 60);
    imgBlowup->hide();
    imgBlowup->setAttribute(Qt::WA_TransparentForMouseEvents);
    imgCover = Place(new ImageControl(area, "imgCover"), 660, 20, CellSize, CellSize);
    imgCover->hide();
    imgCover->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FieldWindow::ConnectHandlers() {
    connect(area, &PictureBox::mouseDown, this, &FieldWindow::area_MouseDown);
    connect(area, &PictureBox::mouseMove, this, &FieldWindow::area_MouseMove);
    connect(HScrollArea, &QScrollBar::sliderMoved, this, [this] { HScrollArea_Scroll(); });
    connect(VScrollArea, &QScrollBar::sliderMoved, this, [this] { VScrollArea_Scroll(); });
    connect(HScrollArea, &QScrollBar::valueChanged, this, [this] { HScrollArea_Change(); });
    connect(VScrollArea, &QScrollBar::valueChanged, this, [this] { VScrollArea_Change(); });
    connect(picAreaMap, &PictureBox::mouseDown, this, &FieldWindow::picAreaMap_MouseDown);
    connect(picAreaMap, &PictureBox::mouseMove, this, &FieldWindow::picAreaMap_MouseMove);
    connect(picAreaMapCover, &PictureBox::mouseDown, this, &FieldWindow::picAreaMapCover_MouseDown);
    connect(picAreaWhole, &PictureBox::mouseDown, this, &FieldWindow::picAreaWhole_MouseDown);
    connect(cmdNextTurn, &QPushButton::clicked, this, [this] { cmdNextTurn_Click(); });
    connect(cmdHTTP, &QPushButton::clicked, this, [this] { cmdHTTP_Click(); });
    // A choice by the player; a choice from code runs the handler itself.
    connect(comboMode, &QComboBox::activated, this, [this] { comboMode_Click(); });
    connect(imgEnemyCount, &ImageControl::clicked, this, [this] { imgEnemyCount_Click(); });
    connect(picBarWeapon, &PictureBox::clicked, this, [this] { picBarWeapon_Click(); });
    connect(imgInv0, &ImageControl::clicked, this, [this] { imgInv_Click(); });
    for (int i = 0; i < 4; ++i)
        connect(imgStance[i], &ImageControl::clicked, this, [this, i] { imgStance_Click(i); });
    connect(imgStop, &ImageControl::clicked, this, [this] { imgStop_Click(); });
    connect(mnuInfo, &QAction::triggered, this, [this] { mnuInfo_Click(); });
    connect(mnuExit, &QAction::triggered, this, [this] { mnuExit_Click(); });
}

// Key preview: the window sees every key meant for any of its controls
// first; the key then goes on to the control. A key reaches the window's
// system window once, before its focused control and before any parent
// it climbs to, so it is taken there.
//
// While the door drops input, the player's presses, clicks and wheel
// turns on this window are dropped before any control sees them, so the
// fire-mode list, the scroll bars and the small map cannot change under
// an action.
bool FieldWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != static_cast<QObject*>(windowHandle())) return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (door_.Dropped()) return true;
        Form_KeyDown(static_cast<QKeyEvent*>(event)->key(),
                     static_cast<QKeyEvent*>(event)->modifiers());
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: return door_.Dropped();
    default: return false;
    }
}

// Closing through the window system ends the program without the end of
// the battle: nothing is written. While an action runs the window stays:
// the door keeps the close and leaves the battle once the action is over.
// Once the battle is over the window is going anyway.
void FieldWindow::closeEvent(QCloseEvent* event) {
    if (g.GameOver || door_.Take({.kind = InputKind::LeaveBattle}).taken)
        event->accept();
    else
        event->ignore();
}

void FieldWindow::Yield() { QCoreApplication::processEvents(); }

// A wait of the rules: the window handles what is pending at once, then
// sleeps until an event comes or a timer marks the deadline, painting and
// answering the desktop as it would between actions. A wait already due
// (a run of frames that fell behind) still handles what is pending.
void FieldWindow::LiveUntil(std::chrono::steady_clock::time_point deadline) {
    using Clock = std::chrono::steady_clock;
    auto now = Clock::now();
    if (now >= deadline) {
        QCoreApplication::processEvents();
        return;
    }
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    for (; now < deadline; now = Clock::now()) {
        // One timer for the whole wait; a new one only when it rang early.
        if (!wake.isActive())
            wake.start(std::chrono::ceil<std::chrono::milliseconds>(deadline - now));
        // Handles what is pending, or sleeps until something comes.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void FieldWindow::MessageBox(const std::string& text) { ShowMessage(this, "Brakvane", text); }

// The rules have closed the info window's pages already: the window and
// its small map go, and the program ends.
void FieldWindow::Quit() {
    hide();
    if (miniMap_) miniMap_->close();
    if (progress_) Progress(ProgressCommand::Stop);
    if (onQuit) onQuit();
}

// The game's own page, shipped beside the program.
void FieldWindow::cmdHTTP_Click() { OpenUrl(g.path("site/index.html")); }

}  // namespace bv
