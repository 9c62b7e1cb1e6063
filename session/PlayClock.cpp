// The play session's clock: the ticks of the gliding pawn, of the undo chain that takes a move
// back stretch by stretch, and of the pause before each stored move of a playback.
#include "rules/Playback.h"
#include "session/PlayPace.h"
#include "session/PlaySession.h"

namespace {

// The number of short waits that make the pause before each stored move of a playback; any
// command may end the pause between two of them.
constexpr int PauseWaits = 10;

} // namespace

void TPlaySession::SetAnimation(TAnimation Mode) {
    if (Mode == Anim) return;
    const bool wasPlayback = InPlayback();
    Anim = Mode;
    AnimationStart = true;
    HintMoveDue = false;
    PauseTimer.stop();
    PauseDone = false;
    if (Mode != TAnimation::Idle)
        AnimateTimer.start();
    else
        AnimateTimer.stop();
    View->AnimationChanged();
    if (wasPlayback && !InPlayback()) View->PlaybackEnded();
}

void TPlaySession::StayPaused() {
    PauseTimer.stop();
    PauseDone = false;
    Anim = TAnimation::Playback;
}

int TPlaySession::PauseInterval() const {
    return PlaybackWait(SpeedValue);
}

void TPlaySession::Tick() {
    if (IsIdle()) {
        AnimateTimer.stop();
        return;
    }
    if (!AnimationStart && !Play.MoveInFlight()) {
        // The move was rewound or its map replaced under it: there is nothing left to slide.
        SetAnimation(TAnimation::Idle);
        return;
    }
    if (AnimationStart && !BeginMove()) return;
    if (!View->SlideStep()) return;
    // The stretch has arrived: its cell is the one the rules aimed at, whatever the window's
    // cell size did meanwhile.
    if (Play.Arrive() == arContinues) return;
    Redone.MoveSettled();
    const bool solved = Play.MoveSolved();
    if (Anim == TAnimation::Playback) {
        EndStoredMove(solved);
    } else {
        SetAnimation(TAnimation::Idle);
        if (solved) PlayerVerdict();
    }
}

bool TPlaySession::BeginMove() {
    if (Anim == TAnimation::Playback) {
        if (!PauseDone) {
            // The pause before each stored move: the clock waits in short steps, and any
            // command meanwhile may end the pause or the playback.
            AnimateTimer.stop();
            Anim = TAnimation::PlaybackPausing;
            PauseLeft = PauseWaits;
            PauseTimer.start(PauseInterval());
            return false;
        }
        PauseDone = false;
        FinishUndo();
        if (!Play.ReadStoredMove()) {
            SetAnimation(TAnimation::Idle);
            ShowMsg(IncompatibleSolutionText(), mtError);
            return false;
        }
        AnimateTimer.start();
    } else {
        // A move asked for while an undo still steps back: that undo ends at once first.
        FinishUndo();
    }
    // A move left in flight by a command that only stopped the animation is drawn back on its
    // start already: it goes from the record too, rather than block every later move.
    if (Play.MoveInFlight() && Play.CancelMove()) Redone.MoveTakenBack();
    const TSmallPoint from = Play.StretchStart();
    if (!Play.StartMove()) {
        const bool playback = Anim == TAnimation::Playback;
        SetAnimation(TAnimation::Idle);
        if (playback) ShowMsg(IncompatibleSolutionText(), mtError);
        return false;
    }
    Redone.MoveSettled();
    if (Anim == TAnimation::OneMove)
        Redone.MovePlayed(Play.SolutionStack().mid(2 * (Play.MoveCount() - 1), 2));
    // A hint's move counts once it sets off: the player has seen which way it goes.
    if (HintMoveDue) HintedLines << Play.SolutionStack();
    HintMoveDue = false;
    View->MoveStarted(from);
    AnimationStart = false;
    return true;
}

void TPlaySession::PauseTick() {
    if (Anim != TAnimation::PlaybackPausing) {
        PauseTimer.stop();
        return;
    }
    if (--PauseLeft > 0) {
        PauseTimer.start(PauseInterval());
        return;
    }
    PauseTimer.stop();
    Anim = TAnimation::Playback;
    PauseDone = true;
    Tick();
}

void TPlaySession::EndStoredMove(bool Solved) {
    const TPlaybackNext next = AfterStoredMove(Play, Solved);
    if (next == pnNext) {
        AnimationStart = true;
        // At the slowest setting the playback goes step by step: the Solution button plays on.
        if (SpeedValue == SlowestSpeed) AnimateTimer.stop();
        return;
    }
    SetAnimation(TAnimation::Idle);
    ShowMsg(PlaybackEndText(next), PlaybackEndKind(next));
}

void TPlaySession::CancelMove(bool Stop) {
    CancelSearch(); // whatever stops a move stops a search too: a load, the close, the packs
    if (IsIdle()) return;
    AnimateTimer.stop();
    // Only a move in flight is taken back; between two moves there is nothing to undo. A move
    // of the player's that never arrived leaves the undone moves as they were.
    if (Play.CancelMove()) Redone.MoveTakenBack();
    if (Stop || MoveRunning()) SetAnimation(TAnimation::Idle);
    View->BoardChanged();
}

void TPlaySession::UndoTick() {
    UndoTimer.stop();
    // Only the stretches of a move being undone: a finished chain leaves nothing to do here.
    if (Play.UndoChainPending() && Play.UndoStep()) UndoTimer.start();
}

void TPlaySession::FinishUndo() {
    UndoTimer.stop();
    if (!Play.UndoChainPending()) return;
    const int selected = Play.PawnIndex();
    Play.FinishUndoChain();
    Play.SelectPawn(selected);
}
