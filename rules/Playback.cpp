// Plays a map's stored solution and judges the player's own against it.
#include "rules/Playback.h"

TVerdict JudgeSolution(const QString& Stored, int MoveCount, const QString& SolutionStack) {
    // The stored text has two characters per move. An empty one counts as no stored solution, so
    // any win offers a save.
    const int s = int(Stored.size() / 2);
    QString offer;
    if (s == 0) {
        offer = QStringLiteral("Solution trouvée 😎");
    } else if (s < MoveCount) {
        return {false, QStringLiteral("Bravo 👏\r\nMais il existe une meilleure solution"), mtFlag};
    } else if (s > MoveCount) {
        offer = QStringLiteral("Formidable ! Vous avez trouvé une meilleure solution  🍾");
    } else if (SolutionStack == Stored) {
        return {false, QStringLiteral(" Bien joué 👍"), mtFlag};
    } else {
        offer = QStringLiteral("Bien joué 👍\r\nVotre solution n'est pas exactement celle stockée.");
    }
    return {true, SaveOfferText(offer), mtFlagQuestion};
}

TVerdict AssistedVerdict(int MoveCount, int Hints) {
    // Uses the singular wording only for exactly one move or one hint.
    const QString moves =
        MoveCount == 1 ? QStringLiteral("1 coup") : QStringLiteral("%1 coups").arg(MoveCount);
    const QString hints =
        Hints == 1 ? QStringLiteral("1 indice") : QStringLiteral("%1 indices").arg(Hints);
    return {false, QStringLiteral("🧭 Résolu en %1 avec %2.").arg(moves, hints), mtInformation};
}

QString SaveOfferText(const QString& Offer) {
    return Offer + QStringLiteral("\r\nFaut-il l'écrire dans un fichier ?");
}

TPlaybackNext AfterStoredMove(TPlay& Play, bool Solved) {
    const int length = int(Play.CurMap().Solution.size());
    // A solved map does not advance the step. With 6 characters stored and the step at 4, the
    // stored solution has nothing left, so the result is pnFinished.
    if (Solved) return length > Play.SolutionStep() + 2 ? pnContinuesAfter : pnFinished;
    // Otherwise the step passes the move just played, and the playback goes on while characters
    // remain.
    Play.SetSolutionStep(Play.SolutionStep() + 2);
    return length > Play.SolutionStep() ? pnNext : pnStopsBefore;
}

QString PlaybackEndText(TPlaybackNext Next) {
    switch (Next) {
    case pnFinished:
        return QStringLiteral("   Terminé 🥷");
    case pnContinuesAfter:
        return QStringLiteral("La solution enregistrée continue encore");
    case pnStopsBefore:
        return QStringLiteral("La solution enregistrée s'arrète avant la réussite");
    case pnNext:
        break;
    }
    return {};
}

TMsgType PlaybackEndKind(TPlaybackNext Next) {
    // Only a playback that ends solved by its last move is a plain flag; every other end is an
    // error.
    return Next == pnFinished ? mtFlag : mtError;
}

QString IncompatibleSolutionText() {
    return QStringLiteral("La solution enregistrée est incompatible avec le tableau");
}

QString NoSolutionText() {
    return QStringLiteral("ℹ️Pas de solution incluse dans ce tableau");
}

bool PlayStoredSolution(TPlay& Play, TMessenger& Messenger) {
    if (Play.CurMap().Solution.isEmpty()) {
        Messenger.ShowMsg(NoSolutionText(), mtInformation);
        return false;
    }
    Play.ResetPlay(false);
    Play.SetSolutionStep(0);
    // Clears the selection, so each stored move's SelectPawn reports its pawn to the listener.
    Play.SelectPawn(0);
    for (;;) {
        // An unreadable stored move, or one whose pawn cannot leave its cell, stops the playback.
        if (!Play.ReadStoredMove() || !Play.StartMove()) {
            Messenger.ShowMsg(IncompatibleSolutionText(), mtError);
            return false;
        }
        while (Play.Arrive() == arContinues) {
        }
        const TPlaybackNext next = AfterStoredMove(Play, Play.MoveSolved());
        if (next != pnNext) {
            Messenger.ShowMsg(PlaybackEndText(next), PlaybackEndKind(next));
            return next == pnFinished;
        }
    }
}
