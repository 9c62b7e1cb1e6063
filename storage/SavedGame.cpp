// Encodes the game in progress for the settings file and restores it by replaying its moves.
#include "storage/SavedGame.h"

#include <algorithm>

// The pawn count is clamped to 0..MaxPawns, so a negative count gives an empty string and no more
// than MaxPawns column-and-row pairs are ever read.
QString EncodePawnPos(const TMap& Map) {
    QString s;
    for (int p = 0; p < std::clamp(Map.PawnNb, 0, MaxPawns); ++p) {
        s += SafeCodeChar(Map.PawnPos[p].x);
        s += SafeCodeChar(Map.PawnPos[p].y);
    }
    return s;
}

QString EncodePawnMoveStack(const std::vector<TPawnMove>& Stack) {
    QString s;
    for (const TPawnMove& e : Stack) {
        // Right-aligned in two columns with spaces, then cut to its last two characters: pawn 1
        // gives " 1" and pawn -2 gives "-2".
        s += QStringLiteral("%1").arg(int(e.Num), 2, 10, QLatin1Char(' ')).right(2);
        s += SafeCodeChar(e.Pos.x);
        s += SafeCodeChar(e.Pos.y);
    }
    // Only the very first character needs this, since only a leading space is lost from a settings
    // value; the decoder reads "0" as the same sign as a space.
    if (s.startsWith(QLatin1Char(' '))) s[0] = QLatin1Char('0');
    return s;
}

bool DecodePawnMoveStack(const QString& Text, std::vector<TPawnMove>& Stack) {
    // Each entry takes four characters, so "0164 166" splits into "0164" and " 166".
    if (Text.size() % 4 != 0) return false;
    std::vector<TPawnMove> stack;
    stack.reserve(Text.size() / 4);
    for (qsizetype i = 0; i < Text.size(); i += 4) {
        const QChar sign = Text[i];
        const QChar digit = Text[i + 1];
        // The digit must be 1 to MaxPawns; the sign character then decides whether the number is
        // negated, so " 3" and "03" give 3 and "-3" gives -3.
        if (digit < QLatin1Char('1') || digit > QChar(u'0' + MaxPawns)) return false;
        int num = digit.unicode() - u'0';
        if (sign == QLatin1Char('-'))
            num = -num;
        else if (sign != QLatin1Char(' ') && sign != QLatin1Char('0'))
            return false;
        const int x = CodeValue(Text[i + 2]);
        const int y = CodeValue(Text[i + 3]);
        if (!OnBoard(x, y)) return false;
        stack.push_back({std::int8_t(num), {std::int16_t(x), std::int16_t(y)}});
    }
    // Entries are collected in a local vector and moved out only here, after every entry has
    // passed, so any refusal leaves Stack as it was.
    Stack = std::move(stack);
    return true;
}

QString EncodeSolutionStack(const QString& SolutionStack) {
    return SolutionStack;
}

QString EncodeDoorStateStack(const std::vector<TDoorState>& Stack, int DoorNb) {
    QString s;
    for (const TDoorState& state : Stack)
        for (int d = 0; d < DoorNb; ++d) {
            // Each snapshot yields exactly DoorNb letters: a short snapshot is padded with
            // ctDoorDown and a type past the last is capped at CellTypeCount - 1, so the length is
            // a multiple of DoorNb, as RestoreGame requires.
            const TCellType t = d < int(state.size()) ? state[d] : ctDoorDown;
            s += QChar(u'A' + std::min<int>(t, CellTypeCount - 1));
        }
    return s;
}

bool GameIsSaved(const TPlay& Play, bool EditMode) {
    return Play.MoveCount() > 0 && !EditMode && !Play.CurMap().ID.isEmpty();
}

TSavedGame SavedGameOf(const TPlay& Play) {
    TSavedGame g;
    g.MoveCount = Play.MoveCount();
    g.ID = Play.CurMap().ID;
    g.PawnIndex = Play.PawnIndex();
    g.PawnPos = EncodePawnPos(Play.CurMap());
    g.PawnMoveStack = EncodePawnMoveStack(Play.PawnMoveStack());
    g.SolutionStack = EncodeSolutionStack(Play.SolutionStack());
    g.DoorStateStack = EncodeDoorStateStack(Play.DoorStateStack(), Play.DoorNb());
    return g;
}

bool RestoreGame(TPlay& Play, const TSavedGame& Saved) {
    if (Saved.MoveCount <= 0 || Saved.ID.isEmpty() || Saved.ID != Play.CurMap().ID) return false;
    // Cheap checks first, so a hostile value costs no replay.
    if (Saved.SolutionStack.size() != 2 * qsizetype(Saved.MoveCount)) return false;
    // Two characters per move in the solution and two per pawn in the positions; any other length
    // is refused before replaying.
    if (Saved.PawnPos.size() != 2 * qsizetype(Play.CurMap().PawnNb)) return false;
    std::vector<TPawnMove> storedMoves;
    if (!DecodePawnMoveStack(Saved.PawnMoveStack, storedMoves)) return false;
    if (Play.DoorNb() == 0 ? !Saved.DoorStateStack.isEmpty()
                           : Saved.DoorStateStack.size() % Play.DoorNb() != 0)
        return false;

    // Replay on a copy that tells no one, so a refusal leaves Play exactly as it was.
    TPlay trial = Play;
    trial.SetListener(nullptr);
    trial.ResetPlay(false);
    for (qsizetype i = 0; i < Saved.SolutionStack.size(); i += 2) {
        const int pawn = CodeValue(Saved.SolutionStack[i]);
        const QChar direction = Saved.SolutionStack[i + 1];
        // A pawn code that names no pawn of the map, a direction outside Directions, or a blocked
        // move each refuse the whole save.
        if (pawn < 1 || pawn > trial.CurMap().PawnNb || !Directions.contains(direction))
            return false;
        if (trial.PlayMove(pawn, direction) == moBlocked) return false;
    }
    // The replay must reproduce every stored value, so stacks taken from two different games fail
    // here even when each one decodes.
    if (trial.MoveCount() != Saved.MoveCount || trial.SolutionStack() != Saved.SolutionStack ||
        EncodePawnPos(trial.CurMap()) != Saved.PawnPos || trial.PawnMoveStack() != storedMoves ||
        EncodeDoorStateStack(trial.DoorStateStack(), trial.DoorNb()) != Saved.DoorStateStack)
        return false;

    Play.TakeRecord(trial);
    const bool known = Saved.PawnIndex >= 1 && Saved.PawnIndex <= Play.CurMap().PawnNb;
    Play.SelectPawn(known ? Saved.PawnIndex : 1);
    Play.SetMoveCount(Play.MoveCount());
    // The listener hears only once, after the whole record is taken, since the trial copy told no
    // one.
    if (TPlayListener* listener = Play.Listener()) listener->BoardChanged();
    return true;
}
