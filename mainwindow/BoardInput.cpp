// Input: presses on the board, keys and the side panel's buttons, turned into calls on the play
// session.
#include "mainwindow/MainWindow.h"
#include "panels/EditPanel.h"
#include "platform/InfoCallout.h"
#include "platform/RoundButton.h"
#include "session/BoardCommands.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QSlider>

#include <functional>

namespace {
// The modifiers that count: the keypad flag only says where a key sits.
Qt::KeyboardModifiers Held(const QKeyEvent* Event) {
    // Dropping the keypad flag makes keypad keys count as plain: a keypad Left arrow, with nothing
    // else held, carries KeypadModifier, and without the mask it would fail the NoModifier test
    // and never push a pawn.
    return Event->modifiers() & ~Qt::KeypadModifier;
}
} // namespace

void TVirelMain::pbBoardMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPointF Pos,
                                  bool DoubleClick) {
    crInfo->hide();
    int col, row;
    // BoardCellAt fills col and row; a press outside the cells, or anything but a lone left click,
    // does nothing more than hide the callout.
    if (!BoardCellAt(Pos, col, row) || !LeftButtonAlone(Button, Shift, DoubleClick)) return;
    if (PlaySession.EditMode())
        PlaySession.EditPress(col, row, pnEdit->SelectedTool());
    else
        PlaySession.PressCell(col, row);
}

void TVirelMain::pbBoardMouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift,
                                  QPointF Pos) {
    // Only edit mode reacts to drags; in play mode moving the mouse does nothing.
    if (PlaySession.EditMode()) EditBoardDrag(Buttons, Shift, Pos);
}

void TVirelMain::FormKeyDown(QKeyEvent* Event) {
    const Qt::KeyboardModifiers held = Held(Event);
    const int key = Event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool pageKey = key == Qt::Key_PageDown || key == Qt::Key_PageUp;
    // PageDown steps forward one map and PageUp back one; any other key also gives -1, but the
    // value is only read when pageKey holds.
    const int pageStep = key == Qt::Key_PageDown ? 1 : -1;
    // Escape stops a running search, whatever it is for (a map being made included), and does
    // nothing else.
    if (key == Qt::Key_Escape && PlaySession.StopSearch()) return;
    // Any other key stops it first, then does what it does; the key that asked for the search
    // running asks again for the same answer and lets it run.
    const bool modifierAlone =
        QList<int>{Qt::Key_Shift, Qt::Key_Control,  Qt::Key_Alt,    Qt::Key_AltGr,
                   Qt::Key_Meta,  Qt::Key_CapsLock, Qt::Key_NumLock}
            .contains(key);
    // A running hint search and a plain "i", or a running solve and Ctrl+R, ask for what is
    // already being searched, so the search is left running.
    const bool sameSearch = (PlaySession.Searching() == TSearch::Hint && held == Qt::NoModifier &&
                             Event->text() == QStringLiteral("i")) ||
                            (PlaySession.Searching() == TSearch::SolveMap && key == Qt::Key_R &&
                             held == Qt::ControlModifier);
    // A modifier pressed alone never cancels, so pressing Ctrl before R keeps a running solve
    // alive.
    if (!modifierAlone && !sameSearch) PlaySession.CancelSearch();
    // Edit mode knows only Ctrl+Enter (back to play), Ctrl+R (solve) and plain page keys. Every
    // other key is ignored, so it passes on to the parent, and the play keys below are never
    // reached.
    if (PlaySession.EditMode()) {
        if (enter && held == Qt::ControlModifier)
            btEditPlayClick();
        else if (key == Qt::Key_R && held == Qt::ControlModifier)
            PlaySession.SolveMap();
        else if (pageKey && held == Qt::NoModifier)
            PlaySession.GoToMap(pageStep);
        else
            Event->ignore();
        return;
    }
    // Checked before the NoModifier block because Shift+Backspace carries a modifier and would
    // otherwise never reach Redo.
    if ((key == Qt::Key_Y && held == Qt::ControlModifier) ||
        (key == Qt::Key_Backspace && held == Qt::ShiftModifier)) {
        PlaySession.Redo();
        return;
    }
    if (held == Qt::NoModifier) {
        const QString text = Event->text();
        // A plain Backspace undoes only when the Undo button is enabled, since btUndoClick itself
        // does not check.
        if (key == Qt::Key_Backspace) {
            if (btUndo->isEnabled()) btUndoClick();
            return;
        }
        if (pageKey) {
            PlaySession.GoToMap(pageStep);
            return;
        }
        // Keys read by the character they type, whatever the keyboard.
        const std::pair<QChar, std::function<void()>> typed[] = {
            {u'm', [this] { SetShowStops(!StopsShown); }},
            {u' ', [this] { PlaySession.SelectNextPawn(); }},
            {u'+', [this] { tbSpeed->setValue(tbSpeed->value() - 1); }},
            {u'-', [this] { tbSpeed->setValue(tbSpeed->value() + 1); }},
            {u'a', [this] { btHelpClick(); }},
            {u's', [this] { btSolutionClick(); }},
            {u'i', [this] { PlaySession.Hint(); }},
            {u'n', [this] { PlaySession.NextChallenge(); }},
            {u'j', [this] { PlaySession.DailyChallenge(); }},
        };
        // Keys are matched on the typed text. '+' lowers the slider value because 0 is the fastest
        // speed.
        for (const auto& [typedChar, act] : typed)
            if (text == QString(typedChar)) return act();
    }
    // Arrows and Ctrl+Enter wait until the session is idle; every key handled above also works
    // while a move runs.
    if (!PlaySession.IsIdle()) return;
    // The arrows, in the order of the directions "LURD".
    const qsizetype way =
        QList<int>{Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down}.indexOf(key);
    // indexOf gives -1 for a key that is not an arrow. For an arrow it gives an index into
    // Directions: Key_Right is 2, which picks 'R'.
    if (way < 0) {
        if (enter && held == Qt::ControlModifier && btReplay->isEnabled())
            btReplayClick();
        else
            Event->ignore();
        return;
    }
    const QChar dir = Directions[way];
    // A plain arrow pushes the pawn and Ctrl+arrow selects a pawn that way; any other modifier
    // combination only hides the callout.
    if (held == Qt::NoModifier)
        PlaySession.PushPawn(dir);
    else if (held == Qt::ControlModifier)
        PlaySession.SelectPawnAlong(dir);
    else
        crInfo->hide();
}

void TVirelMain::pbBoardContextMenu(QPoint GlobalPos) {
    crInfo->hide();
    UpdateBoardMenu();
    pmBoard->popup(GlobalPos);
}

void TVirelMain::UpdateBoardMenu() {
    // The menu is rebuilt each time it opens, so its items follow the session's current state.
    pmBoard->clear();
    // clear() leaves the submenus, which the menu owns: they go with their items.
    for (QMenu* sub : pmBoard->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) delete sub;
    // The std::function lets the lambda call itself for nested submenus. The reference to fill is
    // only used during this call, since the connected lambdas capture just the command.
    const std::function<void(QMenu*, const std::vector<TBoardMenuItem>&)> fill =
        [this, &fill](QMenu* Menu, const std::vector<TBoardMenuItem>& Items) {
            for (const TBoardMenuItem& item : Items) {
                if (!item.Items.empty()) {
                    QMenu* sub = Menu->addMenu(item.Text);
                    sub->setObjectName(QLatin1String(item.Name));
                    // Both the submenu and its action carry the item's name, so either one can be
                    // found by name.
                    sub->menuAction()->setObjectName(QLatin1String(item.Name));
                    sub->setEnabled(item.Enabled);
                    fill(sub, item.Items);
                    continue;
                }
                QAction* a = Menu->addAction(
                    item.Key.isEmpty() ? item.Text : item.Text + QLatin1Char('\t') + item.Key);
                a->setObjectName(QLatin1String(item.Name));
                a->setEnabled(item.Enabled);
                // An item with no Checked value is not checkable and stays unchecked.
                a->setCheckable(item.Checked.has_value());
                a->setChecked(item.Checked.value_or(false));
                connect(a, &QAction::triggered, this, [this, c = item.Command] {
                    // RunBoardCommand handles the session's commands. A false result leaves the
                    // two window commands: the challenge code, or, for any other command, toggling
                    // the stop marks.
                    if (RunBoardCommand(PlaySession, c)) return;
                    PlaySession.CancelSearch(); // a command like any other
                    if (c == TBoardCommand::ChallengeByCode)
                        ChallengeByCodeClick();
                    else
                        SetShowStops(!StopsShown);
                });
            }
        };
    fill(pmBoard, BoardMenuItems(PlaySession, StopsShown));
}

void TVirelMain::ChallengeByCodeClick() {
    // A map being made or a move in flight stops before the dialog opens.
    PlaySession.CancelMove(true);
    // With no dialog set, nothing opens. A nullopt result from the dialog also leaves the
    // challenge unchanged.
    if (!Dialogs.AskChallengeCode) return;
    if (const std::optional<QString> code = Dialogs.AskChallengeCode())
        PlaySession.ChallengeByCode(*code);
}

void TVirelMain::rFastClick() {
    // Setting the value fires valueChanged, which runs tbSpeedChange.
    tbSpeed->setValue(tbSpeed->minimum());
}

void TVirelMain::rSlowClick() {
    tbSpeed->setValue(tbSpeed->maximum());
}

void TVirelMain::btUndoClick() {
    PlaySession.Undo();
}

void TVirelMain::btReplayClick() {
    PlaySession.Replay();
}

void TVirelMain::btHelpClick() {
    // The keys call this too, so the enabled check keeps a key from getting around a disabled
    // button.
    if (!btHelp->isEnabled()) return;
    PlaySession.Help();
}

void TVirelMain::btSolutionClick() {
    if (!btSolution->isEnabled()) return;
    PlaySession.SolutionClick();
}
