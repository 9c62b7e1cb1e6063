// The main window's life: creating its controls, showing the first map, the toolbar's commands
// and what the play session reports about the document.
#include "mainwindow/MainWindow.h"

#include "board/BoardDescription.h"
#include "panels/EditPanel.h"
#include "platform/BitmapRect.h"
#include "platform/ImageList.h"
#include "platform/InfoCallout.h"
#include "platform/MenuMarks.h"
#include "platform/RoundButton.h"
#include "platform/ScaledLayout.h"
#include "rules/PlayInput.h"
#include "session/PlayTexts.h"
#include "storage/Examples.h"
#include "storage/GameFolder.h"
#include "storage/SafeSave.h"
#include "storage/Settings.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPropertyAnimation>
#include <QScreen>
#include <QSizeGrip>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {
// Gives each control the name of its field: Names is the list of fields as written.
void NameEach(std::initializer_list<QObject*> Controls, const char* Names) {
    // Splits the stringized field list on commas and pairs the pieces with the controls by
    // position, so "slToolBar, slPlay" gives the names "slToolBar" and "slPlay" once trimmed; a
    // control past the end of the list gets the empty string from value().
    const QStringList names = QString::fromLatin1(Names).split(u',');
    qsizetype i = 0;
    for (QObject* control : Controls) control->setObjectName(names.value(i++).trimmed());
}
// The same argument list is passed both as pointers and as text, so each object's name is the
// field name written in the call, in the same order.
#define NAME_AFTER_FIELDS(...) NameEach({__VA_ARGS__}, #__VA_ARGS__)
} // namespace

TVirelMain::TVirelMain(TMessenger& Messenger, TFileChooser& Chooser, TMainWindowDialogs Opens)
    : QWidget(nullptr), PlaySession(Messenger, Chooser), Dialogs(std::move(Opens)) {
    setWindowTitle(QStringLiteral("Virelune"));
    QPalette fill = palette();
    fill.setColor(QPalette::Window, QColor::fromRgba(0xFFD7E8F8));
    setPalette(fill);
    setAutoFillBackground(true);
    setWindowIcon(QIcon(Images::Emblem().Bitmap(0, QSize(64, 64))));
    // This rectangle is the current one that FormCreate hands to StoredWindowCentre and
    // WindowPlacement before the stored geometry replaces it.
    resize(764, 556);

    slToolBar = new TScaledLayout(QSizeF(ToolBarDesignWidth, ToolBarDesignHeight), this);
    pbBoard = new TBoardBox(this);
    pbBoard->setAccessibleName(QStringLiteral("Plateau"));
    // The board box forwards its paint, press, move and context-menu events to the window's own
    // handlers through these callbacks.
    pbBoard->OnPaint = [this](QPainter& Canvas, const QRegion& Pending) {
        pbBoardPaint(Canvas, Pending);
    };
    pbBoard->OnPress = [this](auto Button, auto Shift, QPointF Pos, bool DoubleClick) {
        pbBoardMouseDown(Button, Shift, Pos, DoubleClick);
    };
    pbBoard->OnMove = [this](auto Buttons, auto Shift, QPointF Pos) {
        pbBoardMouseMove(Buttons, Shift, Pos);
    };
    pbBoard->OnMenu = [this](QPoint GlobalPos) { pbBoardContextMenu(GlobalPos); };
    slPlay = new TScaledLayout(QSizeF(PlayDesignWidth, PlayDesignHeight), this);
    // These create the buttons, panels and callout that the lines below dereference, so they must
    // run first.
    BuildToolBar();
    BuildPlayPanel();
    BuildEditPanel();
    BuildCallout();
    pmLoad = new QMenu(this);
    pmPack = new QMenu(this);
    pmBoard = new QMenu(this);
    // Only the Load and Pack menus hold checkable map items that also get progress icons and
    // tooltips from ShowProgressMarks; the board menu gets neither here.
    KeepCheckMarksWithIcons(pmLoad);
    KeepCheckMarksWithIcons(pmPack);
    pmLoad->setToolTipsVisible(true);
    pmPack->setToolTipsVisible(true);
    pbBoard->setCursor(Qt::PointingHandCursor);
    // These start disabled; DocumentChanged and CountersChanged later enable them from the
    // session's state.
    btSave->setEnabled(false);
    btSaveAs->setEnabled(false);
    btUndo->setEnabled(false);
    btReplay->setEnabled(false);
    btSolution->setEnabled(false);
    // Cell size 56 is scale factor 1, since ScaleFactor is CellSize / 56.
    PlaceChildren(CellMetrics(56));
    // Every named control must already exist, because NameEach dereferences each pointer.
    NameControls();
    // Registered only once the controls exist, since every report the session makes touches them.
    PlaySession.SetView(this);
    FormCreate();
}

TVirelMain::~TVirelMain() {
    // PlaySession is declared before the other members and is destroyed after this body, so it
    // must stop reporting to the half-destroyed window first.
    PlaySession.SetView(nullptr);
}

void TVirelMain::NameControls() {
    NAME_AFTER_FIELDS(slToolBar, slPlay, pbBoard, btLoad, btLoadPopup, btSave, btSaveAs, btPack,
                      btPackPopup, btInfo, btAbout, btEditPlay, rLoad, rSave, rSaveAs, rPack, rInfo,
                      rAbout, rEditPlay, pmLoad, pmPack, pmBoard, lbCount, tbSpeed, rFast, rSlow,
                      btUndo, btReplay, btHelp, btSolution, rUndo, rReplay, rHelp, rSolution,
                      lSolution, lSolutionCount, SolutionRotAnimation, SizeGrip, pnEdit, crInfo,
                      crSearch, lSearch, lSearchProgress, lSearchStop);
}

void TVirelMain::FormCreate() {
    // A fresh geometry; FormShow checks its Initialized flag to decide whether a resize has
    // already laid the board out.
    Board = TBoardGeometry();
    // Examples get tags 1 to ExampleCount, while PackLoaded gives pack maps -1 to -MapNb, so the
    // one handler tells the two menus' items apart by sign.
    for (int n = 1; n <= ExampleCount; ++n)
        AddMapItem(pmLoad, ExampleMap(n).Title, QStringLiteral("mnMap%1").arg(n), n);
    // Where the window stood when the game last closed; the rest waits for FormShow.
    IniFile = std::make_unique<TSettings>(ReadSettings(SettingsFilePath()));
    // The screen that holds the stored window's centre, so a window left on a second monitor
    // comes back there; the primary screen when none does.
    const QRect current(pos(), size());
    const std::optional<QPoint> centre = StoredWindowCentre(current, *IniFile);
    // screenAt gives null when no screen contains the point, and primaryScreen can be null with no
    // screen at all, hence the fixed fallback rectangle.
    const QScreen* screen = centre ? QGuiApplication::screenAt(*centre) : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect whole = screen ? screen->geometry() : QRect(0, 0, 1280, 1024);
    const QRect room = screen ? screen->availableGeometry() : whole;
    const TPlacement place = WindowPlacement(whole, room, current, *IniFile);
    setGeometry(place.Rect);
    // The maximized flag is added to the window state rather than replacing it.
    if (place.Maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void TVirelMain::FormShow() {
    pnEdit->SelectTool(etCell);
    // Reset before the first resize, which works out the real size.
    Board.Metrics.CellSize = 56; // the first resize finds the size the window holds
    const TImageList& menu = Images::Menu();
    rLoad->SetBitmap(Picture(menu, Images::miLoad, 92));
    rSaveAs->SetBitmap(Picture(menu, Images::miSaveAs, 92));
    rInfo->SetBitmap(Picture(menu, Images::miInfo, 92));
    rAbout->SetBitmap(Picture(menu, Images::miAbout, 92));
    rPack->SetBitmap(Picture(menu, Images::miPack, 96));
    const TImageList& own = Images::Buttons();
    rSave->SetBitmap(Picture(own, Images::biSave, 92));
    rUndo->SetBitmap(Picture(own, Images::biUndo, 80));
    rReplay->SetBitmap(Picture(own, Images::biReplay, 80));
    rHelp->SetBitmap(Picture(own, Images::biHelp, 80));
    rSolution->SetBitmap(Picture(own, Images::biSolution, 96));
    // Lays the board out only when no resize has done so yet.
    if (!Board.Initialized) FormResize();

    // The speed, the mode, the map shown and the game in progress when the game last closed.
    const std::unique_ptr<TSettings> ini =
        IniFile ? std::move(IniFile) : std::make_unique<TSettings>();
    tbSpeed->setValue(ini->Speed);
    StopsShown = ini->ShowStops;
    // The session restores its part (mode, map, game in progress) after the window has set the
    // speed slider and the stops flag.
    PlaySession.RestoreSettings(*ini);
}

bool TVirelMain::FormCloseQuery() {
    return PlaySession.CloseQuery();
}

void TVirelMain::FormClose() {
    TSettings s;
    if (isMaximized()) {
        // Width -1 is written for a maximized window; the other size and position fields keep
        // TSettings' defaults.
        s.Width = -1;
    } else {
        const QRect g = geometry();
        s.Width = g.width();
        s.Height = g.height();
        s.Top = g.top();
        s.Left = g.left();
    }
    s.Speed = tbSpeed->value();
    s.ShowStops = StopsShown;
    // A failure is reported inside; the game closes all the same.
    PlaySession.WriteSettingsAtClose(s);
}

void TVirelMain::AddMapItem(QMenu* Menu, const QString& Title, const QString& Name, int Tag) {
    // A title as a menu shows it: an ampersand is a letter, not an accelerator.
    QAction* item = Menu->addAction(QString(Title).replace(u'&', QStringLiteral("&&")));
    item->setObjectName(Name);
    item->setData(Tag);
    item->setCheckable(true);
    // Tag is captured by value, so each item keeps its own map.
    connect(item, &QAction::triggered, this, [this, Tag] { mnLoadClick(Tag); });
}

void TVirelMain::CheckLoadedMenuItem() {
    const auto check = [](QMenu* menu, int item) {
        const auto actions = menu->actions();
        // Item is a 1-based position: 3 checks actions[2], and 0 unchecks every item because i + 1
        // is never 0.
        for (int i = 0; i < actions.size(); ++i) actions[i]->setChecked(i + 1 == item);
    };
    const TLoadedMap shown = PlaySession.Document().Loaded();
    // A map that is neither an example nor from the pack leaves both menus with nothing checked.
    check(pmLoad, shown.IsExample() ? shown.Number() : 0);
    check(pmPack, shown.IsPackMap() ? shown.Number() : 0);
}

void TVirelMain::ShowProgressMarks() {
    const auto mark = [this](QAction* item, const TMap& map) {
        const TProgressMark m = PlaySession.MarkOf(map);
        const QSize size(32, 32);
        // The bitmap is drawn for the screen's pixel ratio so the star stays sharp on high-density
        // displays.
        const qreal ratio = devicePixelRatioF();
        // pgNone clears the icon, pgOptimal gets the full star, and any other mark gets the
        // outline.
        item->setIcon(m == pgNone ? QIcon()
                                  : QIcon(Images::Progress().Bitmap(
                                        m == pgOptimal ? Images::prStarFull : Images::prStarOutline,
                                        size, ratio)));
        item->setToolTip(PlaySession.TipOf(map));
    };
    const auto examples = pmLoad->actions();
    // Menu position i matches ExampleMap(i + 1) because FormCreate added the items in that order;
    // both bounds guard against a menu and a list of different lengths.
    for (int i = 0; i < examples.size() && i < ExampleCount; ++i)
        mark(examples[i], ExampleMap(i + 1));
    const auto packMaps = pmPack->actions();
    const TPack& pack = PlaySession.Document().Pack();
    // Pack items follow pack.Maps in order, as PackLoaded built them.
    for (int i = 0; i < packMaps.size() && i < int(pack.MapNb); ++i)
        mark(packMaps[i], pack.Maps[size_t(i)]);
}

void TVirelMain::ProgressChanged() {
    ShowProgressMarks();
}

void TVirelMain::btLoadClick() {
    PlaySession.OpenChosenFile();
}

void TVirelMain::btLoadPopupClick() {
    crInfo->hide();
    // The menu opens at the Load button's bottom-left corner, just below it.
    pmLoad->popup(btLoad->mapToGlobal(QPoint(0, btLoad->height())));
}

void TVirelMain::mnLoadClick(int Tag) {
    PlaySession.ChooseMap(Tag);
    // The menu ticked the chosen item itself; when the player kept the map shown (or the save
    // dialog was closed) the marks must go back to that map.
    CheckLoadedMenuItem();
}

void TVirelMain::btSaveClick() {
    // Keeps to the button's enabled state even when called directly rather than by a click.
    if (!btSave->isEnabled()) return;
    PlaySession.SaveMap(false);
}

void TVirelMain::btSaveAsClick() {
    if (!btSaveAs->isEnabled()) return;
    PlaySession.SaveMap(true);
}

void TVirelMain::btPackClick() {
    crInfo->hide();
    // A running move is stopped before the pack editor opens.
    PlaySession.CancelMove(true);
    // An empty function opens nothing.
    if (Dialogs.ShowPackEditor) Dialogs.ShowPackEditor();
}

void TVirelMain::btPackPopupClick() {
    crInfo->hide();
    if (!btPackPopup->isEnabled()) return;
    // The menu is anchored under the Pack button, not under the small popup button.
    pmPack->popup(btPack->mapToGlobal(QPoint(0, btPack->height())));
}

void TVirelMain::btAboutClick() {
    PlaySession.CancelSearch();
    if (Dialogs.ShowAbout) Dialogs.ShowAbout();
}

void TVirelMain::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    // showEvent comes at every show; the flag makes FormShow run only on the first one.
    if (!Shown) {
        Shown = true;
        FormShow();
    }
}

void TVirelMain::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    FormResize();
}

void TVirelMain::keyPressEvent(QKeyEvent* Event) {
    FormKeyDown(Event);
}

void TVirelMain::mousePressEvent(QMouseEvent* Event) {
    FormMouseDown();
    QWidget::mousePressEvent(Event);
}

void TVirelMain::closeEvent(QCloseEvent* Event) {
    // A second close request while the first one is still asking is not taken.
    if (Closing || !FormCloseQuery()) {
        Event->ignore();
        return;
    }
    Closing = true;
    PlaySession.SetAnimation(TAnimation::Idle);
    // FormShow consumed the stored settings; a window closed before it was ever shown writes
    // nothing back.
    if (Shown) FormClose();
    Event->accept();
}

// --- What the session reports ---

void TVirelMain::CellChanged(int Col, int Row) {
    InvalidateCell(Col, Row);
    // Many reports in a row still produce a single description update, because BoardDescriptionDue
    // coalesces them.
    BoardDescriptionDue();
}

void TVirelMain::PawnChanged(int Index) {
    InvalidatePawn(Index);
    BoardDescriptionDue();
    // Another pawn selected: its stop marks replace the old ones.
    if (StopsShown && PlaySession.IsIdle()) InvalidateBoard();
}

void TVirelMain::BoardChanged() {
    InvalidateBoard();
    BoardDescriptionDue();
}

void TVirelMain::CountersChanged() {
    const TPlay& play = PlaySession.Game();
    lbCount->setText(MoveCountText(play.MoveCount()));
    // The accessible value never goes below 0 for a negative count.
    lbCount->setAccessibleDescription(QString::number(std::max(play.MoveCount(), 0)));
    btUndo->setEnabled(PlaySession.CanUndo());
    // Undo and Replay both follow CanUndo.
    btReplay->setEnabled(PlaySession.CanUndo());
    btSolution->setEnabled(PlaySession.HasSolution());
    lSolutionCount->setText(SolutionCountText(play.CurMap().Solution));
    // The solution button's accessible description repeats the visible count.
    btSolution->setAccessibleDescription(lSolutionCount->text());
    BoardDescriptionDue();
}

void TVirelMain::BoardDescriptionDue() {
    // Once the events in hand are done: a move's last stretch lands after the window's last
    // slide step, and one move reports many changes that make one sentence.
    if (DescriptionDue) return;
    // The flag lets only one timer be queued per batch: a move reporting PawnChanged then
    // CountersChanged schedules one update, and clearing the flag inside the callback lets the
    // next batch queue again.
    DescriptionDue = true;
    QTimer::singleShot(0, this, [this] {
        DescriptionDue = false;
        // A pawn in flight stands nowhere yet; its landing asks again.
        if (PlaySession.Game().MoveInFlight()) return;
        const TPlay& play = PlaySession.Game();
        const QString text = PositionDescription(play.CurMap(), play.PawnIndex(), play.MoveCount());
        // Set only when the text differs, so an unchanged position raises no accessibility change.
        if (pbBoard->accessibleDescription() != text) pbBoard->setAccessibleDescription(text);
    });
}

void TVirelMain::DocumentChanged() {
    setWindowTitle(PlaySession.Caption());
    btInfo->setEnabled(PlaySession.HasInfo());
    btHelp->setEnabled(PlaySession.HasHelp());
    btSave->setEnabled(PlaySession.CanSave());
    // Save As is available only in edit mode.
    btSaveAs->setEnabled(PlaySession.EditMode());
    CheckLoadedMenuItem();
}

void TVirelMain::PackLoaded() {
    const TPack& pack = PlaySession.Document().Pack();
    // The old pack's items go before the new ones are added; an untitled map gets the default
    // title.
    pmPack->clear();
    for (int n = 1; n <= int(pack.MapNb); ++n) {
        const QString& title = pack.Maps[size_t(n - 1)].Title;
        AddMapItem(pmPack, title.isEmpty() ? QStringLiteral("Nouveau tableau") : title,
                   QStringLiteral("mnPack%1").arg(n), -n);
    }
    // Enabled once any pack has loaded, even a pack with no maps.
    btPackPopup->setEnabled(true);
    ShowProgressMarks();
}

void TVirelMain::MapShown() {
    crInfo->hide();
    // A newly shown map opens its info callout whenever it has info.
    if (btInfo->isEnabled()) btInfoClick();
}

void TVirelMain::CommandStarted() {
    crInfo->hide();
}

void TVirelMain::SearchShown(bool On) {
    if (On) {
        // A map being made says so; a search for moves says what it does.
        lSearch->setText(PlaySession.Generating() ? GeneratingText() : SearchingText);
        pbBoard->setCursor(Qt::BusyCursor);
        crSearch->show();
        crSearch->raise();
    } else {
        crSearch->hide();
        lSearch->setText(SearchingText);
        lSearchProgress->clear();
        // Restores the cursor that matches the mode: an arrow for editing, the pointing hand for
        // play, as in the constructor.
        pbBoard->setCursor(PlaySession.EditMode() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    }
}

void TVirelMain::SearchProgress(const QString& Line) {
    lSearchProgress->setText(Line);
}
