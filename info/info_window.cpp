// The personal info window itself: its controls, opening and closing,
// browsing the team, the MORE/CLOSE button with its panel, and the keys.
#include "info/info_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "art/sheet_names.h"
#include "drawing/depot.h"
#include "info/info_layout.h"
#include "platform/raster.h"

namespace bv {

namespace {

ImageControl* Image(QWidget* parent, const std::string& name, int x, int y, int w, int h) {
    auto* img = new ImageControl(parent, name.c_str());
    img->setGeometry(x, y, w, h);
    return img;
}

// An image that only shows: the window's own mouse handlers find what
// lies under the pointer.
ImageControl* InertImage(QWidget* parent, const std::string& name, int x, int y, int w, int h) {
    ImageControl* img = Image(parent, name, x, y, w, h);
    img->setAttribute(Qt::WA_TransparentForMouseEvents);
    return img;
}

// Slot picture `slot` as an opening finds it: empty, at its home, in the
// shape its place starts with.
void StartSlotPicture(SlotImage& img, int slot) {
    const SlotHome home = SlotHomeOf(slot);
    img.setShape(home.large ? SlotShape::LongAtHome : SlotShape::ShortOnly);
    img.setGeometry(home.x, home.y, home.w, home.h);
    img.clearPicture();
    img.setToolTip({});
    img.show();
}

// Slot picture `slot`; like every picture that only shows, it leaves the
// mouse to the window.
SlotImage* SlotPictureAt(QWidget* parent, int slot) {
    auto* img = new SlotImage(parent, Indexed("imgInv", slot).c_str(), SlotShape::ShortOnly);
    StartSlotPicture(*img, slot);
    img->setAttribute(Qt::WA_TransparentForMouseEvents);
    return img;
}

// The colours of the window's text boxes.
void TextColours(QLineEdit& box) {
    QPalette p = box.palette();
    p.setColor(QPalette::Text, QColor(55, 89, 140));
    p.setColor(QPalette::Base, QColor(24, 44, 79));
    box.setPalette(p);
}

QLineEdit* TextBox(QWidget* parent, const char* name, int x, int y, int w, int h,
                   const QString& text) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setGeometry(x, y, w, h);
    box->setReadOnly(true);
    box->setFrame(false);
    box->setFocusPolicy(Qt::NoFocus);
    box->setTextMargins(0, 0, 0, 0);
    TextColours(*box);
    return box;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, int x, int y, int w,
                    int h) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(x, y, w, h);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Enter closes; the arrows up and down and the keypad's 8 and 2 step the
// hand item chooser.
InfoKey KeyOf(const QKeyEvent& key) { return WindowKeyOf(key.key(), key.modifiers()).info; }

}  // namespace

InfoWindow::InfoWindow(const Game& game, InputDoor door, TextPen& pen, int16_t& groundPage,
                       QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      g(game),
      door_(door),
      pen_(pen),
      groundPage_(groundPage),
      owner_(game.InfoPages.owner),
      background_(
          WindowArt(art::InfoBackground, Width, Height).convertToFormat(QImage::Format_RGB32)),
      letGo_(*this, [this](LetGoWatch::LetGo what) { StepLetGo(what); }) {
    setObjectName("frmInfo");
    setWindowTitle(Caption);
    setFixedSize(Width, Height);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    QFont font("DejaVu Sans");
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);
    surface_ = background_;
    BuildControls();
    StartControls();
    ConnectHandlers();
}

// Every control of the window, made once: each opening starts them over
// (StartControls).
void InfoWindow::BuildControls() {
    imgFace = Image(this, "imgFace", 78, 69, 140, 140);
    imgChevron = Image(this, "imgChevron", 264, 72, 32, 32);
    imgManFlag = Image(this, "imgManFlag", 490, 90, 18, 12);
    for (ImageControl* img : {imgFace, imgChevron, imgManFlag}) img->setMouseTracking(true);
    cmdPrev = Button(this, "cmdPrev", "<", 528, 72, 25, 33);
    cmdNext = Button(this, "cmdNext", ">", 552, 72, 25, 33);
    txtAPC = TextBox(this, "txtAPC", 528, 56, 49, 13, "   APC  ");
    txtFullname = TextBox(this, "txtFullname", 224, 24, 297, 19, "");
    for (int i = 0; i < 3; ++i) {
        cmdGndPage[i] = Button(this, Indexed("cmdGndPage", i).c_str(), QString::number(i + 1),
                               680 + 16 * i, 40, 17, 25);
    }

    Picture2 = Place(new PictureBox(this, "Picture2", Rgb(24, 44, 79)), 448, 264, 145, 158);
    QImage panel = surface_.copy(448, 264, 145, 158);
    OutlineBox(panel, 0, 0, 144, 157, Rgb(55, 89, 140));
    Picture2->setPicture(panel);
    lblInv = new QLabel(Picture2);
    lblInv->setObjectName("lblInv");
    lblInv->setGeometry(9, 9, 127, 140);
    lblInv->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblInv->setStyleSheet("color: rgb(205, 197, 100); background: transparent;");
    QFont small = font();
    small.setPixelSize(9);
    lblInv->setFont(small);

    imgPack = InertImage(this, "imgPack", 277, 218, 142, 192);
    for (int slot = 0; slot <= SlotGroundLast; ++slot) imgInv[slot] = SlotPictureAt(this, slot);
    imgInv[SlotDrag] = SlotPictureAt(this, SlotDrag);

    picB1 = Place(new PictureBox(this, "picB1", 0), 536, 424, 49, 17);

    imgFlag = Image(this, "imgFlag", 246, 219, 18, 12);
    imgFlag->setMouseTracking(true);
    const int upDn[4][2] = {{154, 233}, {154, 246}, {253, 233}, {253, 246}};
    for (int i = 0; i < 4; ++i) {
        imgUpDn[i] = Image(this, Indexed("imgUpDn", i), upDn[i][0], upDn[i][1], 14, 12);
        imgUpDn[i]->setPicture(ArrowPicture(i % 2 == 0));
    }
    imgDel = Image(this, "imgDel", 253, 219, 14, 12);
    for (int i = 0; i < 25; ++i) {
        imgAward[i] =
            Image(this, Indexed("imgAward", i), 26 + 110 * (i % 5), 417 + 40 * (i / 5), 105, 41);
        imgAward[i]->setMouseTracking(true);
    }
    imgAwardBorder = InertImage(this, "imgAwardBorder", 368, 112, 102, 34);
    picScript = Place(new PictureBox(this, "picScript", 0), 0, 0, 450, 16);
    picScript->setPicture(Sheets().script);
    picScript->hide();
    imgDragSwap = InertImage(this, "imgDragSwap", 376, 168, 42, 42);
    imgDrag = InertImage(this, "imgDrag", DragRestX, DragRestY, 42, 42);

    timerArrow = new QTimer(this);
    timerArrow->setObjectName("timerArrow");
}

// The controls as every opening finds them, whatever the last one left:
// empty pictures and tooltips, the slots at home in the shape their place
// starts with, the panels and pictures that show on demand hidden.
void InfoWindow::StartControls() {
    txtAPC->hide();
    txtFullname->clear();
    TextColours(*txtFullname);
    cmdGndPage[0]->setEnabled(false);
    Picture2->hide();
    imgPack->clearPicture();
    for (int slot = 0; slot < InventorySize; ++slot)
        if (imgInv[slot]) StartSlotPicture(*imgInv[slot], slot);
    for (ImageControl* arrow : imgUpDn) arrow->hide();
    imgDel->hide();
    for (ImageControl* award : imgAward) {
        award->clearPicture();
        award->setToolTip({});
    }
    imgAward[0]->setToolTip("Medal of Honor");
    imgAwardBorder->hide();
    imgAwardBorder->move(368, 112);
    imgDragSwap->clearPicture();
    imgDragSwap->hide();
    imgDrag->clearPicture();
    imgDrag->setGeometry(DragRestX, DragRestY, 42, 42);

    // The controls lie above every picture that only shows: the ribbon of
    // the fifth award reaches over MORE/CLOSE. The picture on the mouse
    // lies above all.
    for (QWidget* control : std::initializer_list<QWidget*>{picB1, cmdPrev, cmdNext})
        control->raise();
    for (QPushButton* button : cmdGndPage) button->raise();
    for (ImageControl* arrow : imgUpDn) arrow->raise();
    imgDragSwap->raise();
    imgDrag->raise();
}

void InfoWindow::ConnectHandlers() {
    connect(cmdPrev, &QPushButton::clicked, this, [this] { cmdPrev_Click(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    for (int i = 0; i < 3; ++i)
        connect(cmdGndPage[i], &QPushButton::clicked, this, [this, i] { cmdGndPage_Click(i); });
    connect(picB1, &PictureBox::mouseDown, this, [this] { picB1_MouseDown(); });
    connect(picB1, &PictureBox::mouseUp, this, [this] { picB1_MouseUp(); });
    connect(imgDel, &ImageControl::clicked, this, [this] { imgDel_Click(); });
    connect(timerArrow, &QTimer::timeout, this, [this] { timerArrow_Timer(); });
    // Key preview, the arrow pictures' presses and the ribbons' tooltips.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

// --- opening and closing -------------------------------------------------------

// The more-info text and every page of the window's fighter, the ground or
// vehicle page as the rules read it in.
void InfoWindow::ShowPages() {
    ShowMoreInfo();
    ShowBodySlots();
    ShowHandFlag();
    ShowPack();
    ShowSpareSlots();
    ShowGroundSource();
}

// Each opening fills the window anew for the fighter the pages were opened
// for; the window itself and its controls are made once, and kept hidden
// between openings (InfoWindowKeeper).
void InfoWindow::Form_Load() {
    owner_ = g.InfoPages.owner;
    gone_ = false;
    arrowHeld_ = ChooserStep::None;
    heldByArrow_ = false;
    dropNextRelease_ = false;
    picB1Face_ = FaceMore;
    if (opened_) StartControls();  // over what the last opening left
    opened_ = true;
    timerArrow->setInterval(400);
    ShowButtonFace(picB1Face_);
    ShowPages();
    ShowAwards();
    ShowPersonal();
    timerArrow->start();
    show();
    activateWindow();
    setFocus();
}

// Any close (the window system's, Enter, CLOSE) is the player's close: it
// goes through the door, which drops it while an action runs, and the
// rules refuse it while an item rides on the mouse. The window goes only
// with its pages.
void InfoWindow::closeEvent(QCloseEvent* event) {
    if (!gone_) Form_Unload();
    if (gone_)
        event->accept();
    else
        event->ignore();
}

void InfoWindow::Form_Unload() { Door({.kind = InputKind::InfoClose}); }

void InfoWindow::Gone() {
    gone_ = true;
    timerArrow->stop();
    letGo_.Stop();
}

InputResult InfoWindow::Door(const PlayerInput& input) {
    if (gone_) return {};
    return door_.Take(input);
}

void InfoWindow::ShowPagesAgain() {
    ShowPages();
    // Empty long slots take their long shape again.
    for (int16_t slot = SlotHand; slot <= 3; ++slot) FitSlot(slot);
    for (int16_t slot = SlotGroundFirst; slot <= SlotGroundLast; ++slot) FitSlot(slot);
    // The battle had what rode on the mouse put down.
    if (!Dragging(g.InfoPages.drag)) ParkDragPicture();
}

// Browsing is a full close and a new opening: the rules close the pages,
// choose the fighter and open the pages on it (rules/info_pages.h); this
// window goes and a new one shows them.
void InfoWindow::BrowseFighter(int dir) { Door({.kind = InputKind::InfoBrowse, .index = dir}); }

void InfoWindow::cmdPrev_Click() { BrowseFighter(-1); }
void InfoWindow::cmdNext_Click() { BrowseFighter(1); }

// --- MORE / CLOSE ----------------------------------------------------------------

void InfoWindow::ShowButtonFace(int face) {
    picB1->resize(60, 19);
    picB1->setPicture(ButtonFace(face));
}

void InfoWindow::picB1_MouseDown() {
    if (!TakesInput()) return;
    g.view->PlaySound("click", SoundAtCentre);
    ShowButtonFace(picB1Face_ + 1);
}

void InfoWindow::picB1_MouseUp() {
    if (!TakesInput()) return;
    if (picB1Face_ == FaceClose) {
        picB1Face_ = FaceMore;
        ShowButtonFace(FaceMore);
        Picture2->hide();
        groundPage_ = 0;
        Form_Unload();
    } else {
        picB1Face_ = FaceClose;
        ShowButtonFace(FaceClose);
        Picture2->show();
    }
}

void InfoWindow::ShowMoreInfo() {
    std::string text = MoreInfoText(g, owner_);
    lblInv->setText(QString::fromStdString(text).replace('\r', '\n'));
}

// --- keys ---------------------------------------------------------------------------

void InfoWindow::Form_KeyDown(InfoKey key, int shift) {
    const bool modifier = (shift & 7) != 0;
    switch (key) {
    case InfoKey::Close: Form_Unload(); break;
    case InfoKey::Previous:
        HoldStep(modifier ? ChooserStep::PreviousQuantity : ChooserStep::PreviousEntry, false);
        break;
    case InfoKey::Next:
        HoldStep(modifier ? ChooserStep::NextQuantity : ChooserStep::NextEntry, false);
        break;
    case InfoKey::Other: break;
    }
}

void InfoWindow::Form_KeyUp(InfoKey, int) { LetGoOfStep(RepeatAfterKey); }

void InfoWindow::keyPressEvent(QKeyEvent* event) {
    Form_KeyDown(KeyOf(*event), ShiftState(event->modifiers()));
}

void InfoWindow::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;  // the keyboard's own repeat: presses only
    Form_KeyUp(KeyOf(*event), ShiftState(event->modifiers()));
}

bool InfoWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        // The second press of a double click is no click of its own, nor is
        // the release that ends it: one click is one click.
        dropNextRelease_ = true;
        return true;
    case QEvent::KeyPress: keyPressEvent(static_cast<QKeyEvent*>(event)); return true;
    case QEvent::KeyRelease: keyReleaseEvent(static_cast<QKeyEvent*>(event)); return true;
    case QEvent::MouseButtonPress:
        for (int i = 0; i < 4; ++i) {
            if (watched == imgUpDn[i]) {
                imgUpDn_MouseDown(i);
                return true;
            }
        }
        if (ShowsOnly(watched)) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPointF p = static_cast<QWidget*>(watched)->mapTo(this, mouse->position());
            Form_MouseDown(MouseButtonOf(mouse->button()), ShiftState(mouse->modifiers()),
                           static_cast<float>(p.x()), static_cast<float>(p.y()));
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (dropNextRelease_) {
            dropNextRelease_ = false;
            return true;
        }
        for (int i = 0; i < 4; ++i) {
            if (watched == imgUpDn[i]) {
                imgUpDn_MouseUp(i);
                return true;
            }
        }
        break;
    case QEvent::MouseMove:
        for (int i = 0; i < 25; ++i)
            if (watched == imgAward[i]) imgAward_MouseMove(i);
        if (ShowsOnly(watched)) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPointF p = static_cast<QWidget*>(watched)->mapTo(this, mouse->position());
            Form_MouseMove(HeldButtonsOf(mouse->buttons()), ShiftState(mouse->modifiers()),
                           static_cast<float>(p.x()), static_cast<float>(p.y()));
        }
        break;
    default: break;
    }
    return false;
}

// --- mouse and painting ----------------------------------------------------------

// Pictures that only show something (and their tooltip) leave the mouse to
// the window, so the hand flag is no dead spot on the hand slot and the
// item on the mouse follows the pointer everywhere.
bool InfoWindow::ShowsOnly(const QObject* control) const {
    if (control == imgFace || control == imgChevron || control == imgManFlag || control == imgFlag)
        return true;
    for (const ImageControl* award : imgAward)
        if (control == award) return true;
    return false;
}

void InfoWindow::mousePressEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    Form_MouseDown(MouseButtonOf(event->button()), ShiftState(event->modifiers()),
                   static_cast<float>(p.x()), static_cast<float>(p.y()));
}

// The second press of a double click: no click.
void InfoWindow::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void InfoWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    Form_MouseMove(HeldButtonsOf(event->buttons()), ShiftState(event->modifiers()),
                   static_cast<float>(p.x()), static_cast<float>(p.y()));
}

void InfoWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), surface_, event->rect());
}

// --- the battle window's keeper ----------------------------------------------

InfoWindowKeeper::InfoWindowKeeper(const Game& game, InputDoor door, TextPen& pen,
                                   int16_t& groundPage, QWidget* parent)
    : g(game), door_(door), pen_(pen), groundPage_(groundPage), parent_(parent) {}

InfoWindowKeeper::~InfoWindowKeeper() { delete window_.data(); }

void InfoWindowKeeper::Show(bool open) {
    if (!open) {
        if (!Showing()) return;
        shown_ = false;
        window_->Gone();
        window_->hide();
        return;
    }
    if (Showing() || !g.InfoPages.open) return;
    if (!window_) window_ = new InfoWindow(g, door_, pen_, groundPage_, parent_);
    try {
        window_->Form_Load();
    } catch (...) {
        window_->Gone();
        window_->hide();
        throw;
    }
    shown_ = true;
    if (parent_) window_->move(parent_->pos() + QPoint(24, 102));
}

void InfoWindowKeeper::Refresh() {
    if (Showing()) window_->ShowPagesAgain();
}

void InfoWindowKeeper::FrameAward(int award) {
    if (Showing()) window_->FrameAward(award);
}

}  // namespace bv
