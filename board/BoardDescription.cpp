// Says where the pawns stand, which one is selected and how many moves were played.
#include "board/BoardDescription.h"

#include <algorithm>

namespace {
// "1 coup", "12 coups": French keeps 0 and 1 singular.
QString Counted(int N, const QString& Word) {
    // Adds "s" only when N is above 1, so Counted(0, "coup") gives "0 coup" and Counted(12,
    // "coup") gives "12 coups".
    return QString::number(N) + QLatin1Char(' ') + Word + (N > 1 ? QStringLiteral("s") : QString());
}
} // namespace

QString PositionDescription(const TMap& Map, int SelectedPawn, int MoveCount) {
    // The clamp keeps the selection check and the goal loop within 0..MaxPawns pawns, whatever
    // PawnNb holds.
    const int pawnNb = std::clamp(Map.PawnNb, 0, MaxPawns);
    QString selection = QStringLiteral("Aucun pion sélectionné");
    // A selection outside 1..pawnNb, 0 included, reads as no selection.
    if (SelectedPawn >= 1 && SelectedPawn <= pawnNb) {
        const TSmallPoint at = Map.PawnPos[size_t(SelectedPawn - 1)];
        selection = QStringLiteral("Pion %1 sélectionné, colonne %2, ligne %3")
                        .arg(SelectedPawn)
                        .arg(at.x + 1)
                        .arg(at.y + 1);
    }
    QString goals = QStringLiteral("aucun pion sur le plateau");
    if (pawnNb > 0) {
        int onGoal = 0;
        for (int i = 0; i < pawnNb; ++i) {
            const TSmallPoint p = Map.PawnPos[size_t(i)];
            // Pawns standing off the board are skipped before Cell is asked about them.
            if (p.x >= 0 && p.x < BoardCols && p.y >= 0 && p.y < BoardRows &&
                Map.Cell(p.x, p.y) == ctGoal)
                ++onGoal;
        }
        goals = Counted(onGoal, QStringLiteral("pion")) +
                QStringLiteral(" sur %1 sur un but").arg(pawnNb);
    }
    // Parts are joined by " ; ", e.g. "Aucun pion sélectionné ; 1 pion sur 2 sur un but ; 0 coup".
    return selection + QStringLiteral(" ; ") + goals + QStringLiteral(" ; ") +
           Counted(MoveCount, QStringLiteral("coup"));
}
