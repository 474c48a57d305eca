/*
 * Builds every widget and timer of the main window's surface and hands back their pointers in a
 * MainControls. One hidden template panel and one hidden template score box are made first, each
 * with its child labels. Every panel index and player index then gets a copy made field by field,
 * named by its number. The status line, the typed-number caption and label, six operator buttons
 * and the flash and attack timers are added alongside. Geometry is given in design units through
 * Place, and each widget is owned by its Qt parent; the returned struct only points at them.
 */
#include "ui/main/MainControls.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cstdint>

#include "ui/common/ClickableFrame.h"
#include "ui/common/DesignUnits.h"
#include "ui/common/WidgetLook.h"
#include "ui/main/MainGeometry.h"

namespace velmoc {

namespace {

// Colour values are read as BGR by ColorFromBgr, not as RGB.
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kPanelDesignGrey = 0x808080;
constexpr std::uint32_t kScoreText = 0x80FFFF;  // light yellow
constexpr std::uint32_t kRestText = 0xC0FFFF;   // pale yellow
// QTimer intervals, in milliseconds.
constexpr int kFlashInterval = 250;
constexpr int kAttackInterval = 200;
// The surface's font; the typed-number caption and label take it over from the surface.
constexpr double kWindowFontPoints = 15.75;

// Indexed("picPanel", 3) gives "picPanel3".
QString Indexed(const char* name, int index) {
    return QString::fromLatin1(name) + QString::number(index);
}

enum class Border { None, Single };

// `rect` is in design units placed by Place; text sits at the top, centred or left. Border::Single
// draws a sunken panel one pixel wide.
QLabel* MakeLabel(QWidget* parent, const QString& name, const TwipsRect& rect, const QFont& font,
                  const QString& text, bool centred, Border border) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    Place(label, rect);
    label->setFont(font);
    // Plain text: an "&" in a name is shown as it is, never taken as an access key.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    // Text starts right inside the border; QLabel would otherwise indent a framed label.
    label->setIndent(0);
    if (border == Border::Single) {
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setLineWidth(1);
    }
    return label;
}

// Clicks on a part stand for clicks on the control that holds it.
void PassMouseToParent(QWidget* w) {
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Qt has no widget copy, so the properties the templates set are copied one by one, including the
// two mouse attributes that decide where clicks go. Children are not copied, and every clone ends
// hidden whatever the template's state.
void CopyWidget(const QWidget& from, QWidget& to) {
    to.setGeometry(from.geometry());
    to.setFont(from.font());
    to.setPalette(from.palette());
    to.setAutoFillBackground(from.autoFillBackground());
    to.setToolTip(from.toolTip());
    for (auto attribute : {Qt::WA_TransparentForMouseEvents, Qt::WA_NoMousePropagation}) {
        to.setAttribute(attribute, from.testAttribute(attribute));
    }
    to.hide();
}

void CopyFrame(const QFrame& from, QFrame& to) {
    CopyWidget(from, to);
    to.setFrameStyle(from.frameStyle());
    to.setLineWidth(from.lineWidth());
}

// The text is copied too, so a clone starts with the template's placeholder, such as "99".
QLabel* CloneLabel(const QLabel& from, QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    CopyFrame(from, *label);
    label->setTextFormat(from.textFormat());
    label->setAlignment(from.alignment());
    label->setIndent(from.indent());
    label->setText(from.text());
    return label;
}

// Templated so a ClickableFrame template gives a ClickableFrame clone, keeping its click handling.
template <typename Frame>
Frame* CloneFrame(const Frame& from, QWidget* parent, const QString& name) {
    auto* frame = new Frame(parent);
    frame->setObjectName(name);
    CopyFrame(from, *frame);
    return frame;
}

// The template carries index 0 in its names and stays hidden; only its clones are meant to be
// seen.
void CreatePanelTemplate(MainControls& c) {
    auto* panel = new ClickableFrame(c.Surface);
    panel->setObjectName(Indexed("picPanel", 0));
    Place(panel, {120, 120, 660, 525});
    panel->setFont(DesignFont(ProportionalGothic(), 9));
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setLineWidth(1);
    SetBackground(panel, ColorFromBgr(kPanelDesignGrey));
    SetTextColor(panel, ColorFromBgr(kBlack));  // the border line
    panel->hide();
    MainControls::Templates& t = c.templates;
    t.panelFrame = panel;

    t.panelNumberLabel =
        MakeLabel(panel, Indexed("lblNo", 0), {15, 90, 600, 285}, DesignFont(FixedGothic(), 15.75),
                  QStringLiteral("99"), true, Border::None);
    t.panelColorLabel = MakeLabel(panel, Indexed("lblColor", 0), {15, 300, 600, 285},
                                  DesignFont(FixedGothic(), 6), QString(), true, Border::None);
    // Clicks on the number or colour text land on the panel frame instead.
    PassMouseToParent(t.panelNumberLabel);
    PassMouseToParent(t.panelColorLabel);
}

void CreateScoreBoxTemplate(MainControls& c) {
    auto* box = new ClickableFrame(c.Surface);
    box->setObjectName(Indexed("picBox", 0));
    Place(box, {kScoreBoxLeft, kScoreBoxTop, kScoreBoxWidth, kScoreBoxHeight});
    box->setFont(DesignFont(ProportionalGothic(), 9));
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box->setLineWidth(1);
    SetBackground(box, ColorFromBgr(0x80FFFF));
    SetTextColor(box, ColorFromBgr(kWhite));
    box->hide();
    MainControls::Templates& t = c.templates;
    t.scoreBox = box;

    const QFont labelFont = DesignFont(FixedGothic(), 18);
    auto* letter = MakeLabel(box, Indexed("lblColorC", 0), {60, 60, 450, 435}, labelFont, QString(),
                             true, Border::Single);
    // The letter box takes no part in the box's clicks: they stop here.
    letter->setAttribute(Qt::WA_NoMousePropagation);
    auto* name = MakeLabel(box, Indexed("lblName", 0), {495, 60, 2530, 435}, labelFont, QString(),
                           false, Border::Single);
    auto* rest = MakeLabel(box, Indexed("lblRest", 0), {600, 540, 840, 435},
                           DesignFont(ProportionalGothic(), 18), QStringLiteral(u"●●"), false,
                           Border::Single);
    for (QLabel* l : {letter, name}) {
        SetBackground(l, ColorFromBgr(kBlack));
        SetTextColor(l, ColorFromBgr(kWhite));
    }
    SetBackground(rest, ColorFromBgr(kBlack));
    SetTextColor(rest, ColorFromBgr(kRestText));

    // The score sits in its own sunken black frame inside the box.
    auto* area = new QFrame(box);
    area->setObjectName(Indexed("picSc", 0));
    Place(area, {1470, 540, 1590, 950});
    area->setFont(DesignFont(ProportionalGothic(), 9));
    area->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    area->setLineWidth(1);
    SetBackground(area, ColorFromBgr(kBlack));
    // The negative offset places the label partly outside its frame, and the frame clips it.
    auto* score = MakeLabel(area, Indexed("lblSc", 0), {-30, -45, 1590, 885},
                            DesignFont(ProportionalGothic(), 48, true), QStringLiteral("999"), true,
                            Border::None);
    SetTextColor(score, ColorFromBgr(kScoreText));
    for (QWidget* w : std::initializer_list<QWidget*>{name, rest, area, score}) {
        PassMouseToParent(w);
    }

    t.playerColorLabel = letter;
    t.playerNameLabel = name;
    t.restMarkLabel = rest;
    t.scoreFrame = area;
    t.scoreLabel = score;
}

// Panel index i, named by its number.
void CreatePanel(MainControls& c, int i) {
    const MainControls::Templates& t = c.templates;
    const int n = PanelNumber(i);
    auto* panel = CloneFrame(*t.panelFrame, c.Surface, Indexed("picPanel", n));
    c.panelFrames[i] = panel;
    c.panelNumberLabels[i] = CloneLabel(*t.panelNumberLabel, panel, Indexed("lblNo", n));
    c.panelColorLabels[i] = CloneLabel(*t.panelColorLabel, panel, Indexed("lblColor", n));
    c.panelNumberLabels[i]->show();
    c.panelColorLabels[i]->show();
}

// Player index i's score box, named by the player's number.
void CreateScoreBox(MainControls& c, int i) {
    const MainControls::Templates& t = c.templates;
    const int n = PlayerNumber(i);
    auto* box = CloneFrame(*t.scoreBox, c.Surface, Indexed("picBox", n));
    c.scoreBoxes[i] = box;
    c.playerColorLabels[i] = CloneLabel(*t.playerColorLabel, box, Indexed("lblColorC", n));
    c.playerNameLabels[i] = CloneLabel(*t.playerNameLabel, box, Indexed("lblName", n));
    c.restMarkLabels[i] = CloneLabel(*t.restMarkLabel, box, Indexed("lblRest", n));
    c.scoreFrames[i] = CloneFrame(*t.scoreFrame, box, Indexed("picSc", n));
    // The score label is parented to this box's own cloned score frame, not to the template's.
    c.scoreLabels[i] = CloneLabel(*t.scoreLabel, c.scoreFrames[i], Indexed("lblSc", n));
}

// Geometry comes from ButtonRect at scale 1.0. The "&" in a caption marks its Alt access key.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        OperatorButton which) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    Place(button, ButtonRect(which, 1.0f));
    button->setFont(DesignFont(ProportionalGothic(), 9));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// Both templates must exist before the clone loops at the end, which copy them.
MainControls CreateMainControls(QWidget* owner, QWidget* surface) {
    MainControls c;
    c.Surface = surface;
    // Set first, because the typed-number caption and label read surface->font() below.
    surface->setFont(DesignFont(ProportionalGothic(), kWindowFontPoints));

    CreatePanelTemplate(c);
    CreateScoreBoxTemplate(c);

    c.statusLabel =
        MakeLabel(surface, QStringLiteral("lblStatus"), StatusRect(1.0f),
                  DesignFont(ProportionalGothic(), 9.75), QString(), false, Border::Single);
    c.typedPanelCaption =
        MakeLabel(surface, QStringLiteral("lblCallcap"), CallCaptionRect(1.0f), surface->font(),
                  QCoreApplication::translate("MainControls", "番号 :"), false, Border::None);
    c.typedPanelLabel = MakeLabel(surface, QStringLiteral("lblCallNo"), CallNumberRect(1.0f),
                                  surface->font(), QStringLiteral("00"), true, Border::Single);
    // Both typed-number widgets start hidden.
    SetBackground(c.typedPanelLabel, ColorFromBgr(kWhite));
    c.typedPanelCaption->hide();
    c.typedPanelLabel->hide();

    c.throughButton =
        MakeButton(surface, "cmdThru", QCoreApplication::translate("MainControls", "スルー(&T)"),
                   OperatorButton::Thru);
    c.jingleButton = MakeButton(surface, "cmdJingle",
                                QCoreApplication::translate("MainControls", "ジングル(&J)"),
                                OperatorButton::Jingle);
    c.jingleButton->setToolTip(
        QCoreApplication::translate("MainControls", "シンキング用ジングル(約7秒)"));
    c.cancelButton =
        MakeButton(surface, "cmdCancel", QCoreApplication::translate("MainControls", "取消(&X)"),
                   OperatorButton::Cancel);
    c.wrongButton =
        MakeButton(surface, "cmdMiss", QCoreApplication::translate("MainControls", "誤答(&M)"),
                   OperatorButton::Miss);
    c.backButton =
        MakeButton(surface, "cmdUndo", QCoreApplication::translate("MainControls", "戻し(&U)"),
                   OperatorButton::Undo);
    c.forwardButton =
        MakeButton(surface, "cmdFwd", QCoreApplication::translate("MainControls", "送り(&F)"),
                   OperatorButton::Fwd);

    // Both timers belong to `owner` and only get their intervals here; nothing starts them.
    c.flashTimer = new QTimer(owner);
    c.flashTimer->setObjectName(QStringLiteral("tmrFlash"));
    c.flashTimer->setInterval(kFlashInterval);
    c.attackTimer = new QTimer(owner);
    c.attackTimer->setObjectName(QStringLiteral("tmrAttack"));
    c.attackTimer->setInterval(kAttackInterval);

    // The arrays are filled by index, kMaxPanels panels and kPlayerCount score boxes.
    for (int i = 0; i < kMaxPanels; ++i) CreatePanel(c, i);
    for (int i = 0; i < kPlayerCount; ++i) CreateScoreBox(c, i);
    return c;
}

}  // namespace velmoc
