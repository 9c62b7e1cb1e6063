// Decides the pack editor's reports, status line and button states, and moves maps in a pack.
#include "storage/PackEdit.h"

#include "storage/FileNames.h"

#include <algorithm>
#include <utility>

namespace {
// Every part of a report or remark begins with this break, so parts can be appended in any
// combination and the caller can join the result directly after its own text.
const QString LineBreak = QStringLiteral("\r\n");

// A MapNb above MaxMaps counts as MaxMaps, so the loops below never index past the end of Maps.
int MapCount(const TPack& Pack) {
    return int(std::min(Pack.MapNb, unsigned(MaxMaps)));
}
} // namespace

// First is 1-based, and anything below 1 is raised to 1. FindPackDefects passes k + 2 for the map
// at 0-based index k, so only the maps after it are searched.
bool TitleUsedFrom(const TPack& Pack, const QString& Title, int First) {
    for (int k = std::max(First, 1); k <= MapCount(Pack); ++k)
        if (Pack.Maps[k - 1].Title == Title) return true;
    return false;
}

// Each pair of titles is compared once, because only later maps are searched. The search stops
// once SameTitles is set, but the counts keep going. Untitled maps are never compared, so two
// empty titles do not count as identical.
TPackDefects FindPackDefects(const TPack& Pack) {
    TPackDefects d;
    for (int k = 0; k < MapCount(Pack); ++k) {
        const TMap& m = Pack.Maps[k];
        if (m.Title.isEmpty())
            ++d.NoTitle;
        else if (!d.SameTitles)
            d.SameTitles = TitleUsedFrom(Pack, m.Title, k + 2);
        if (m.Solution.isEmpty()) ++d.NoSolution;
    }
    return d;
}

// The heading is added only when at least one part was produced. For example, NoTitle 2,
// SameTitles false and NoSolution 1 give the heading, then "2 tableaux n'ont pas de titre…", then
// "Un tableau n'a pas de solution incluse.", each on its own line.
QString PackDefectsText(int NoTitle, bool SameTitles, int NoSolution) {
    QString t;
    if (NoTitle > 0)
        t = LineBreak +
            (NoTitle == 1 ? QStringLiteral("Un tableau n'a")
                          : QString::number(NoTitle) + QStringLiteral(" tableaux n'ont")) +
            QStringLiteral(" pas de titre (un vide apparaitra dans le menu du bouton Pack).");
    if (SameTitles) t += LineBreak + QStringLiteral("Des titres sont identiques.");
    if (NoSolution == 1)
        t += LineBreak + QStringLiteral("Un tableau n'a pas de solution incluse.");
    else if (NoSolution > 1)
        t += LineBreak + QString::number(NoSolution) +
             QStringLiteral(" tableaux n'ont pas de solution incluse.");
    // An empty result means there is nothing to report; ReportPackDefects relies on this to show
    // no message.
    if (t.isEmpty()) return t;
    return QStringLiteral("🪳 Un ou plusieurs défauts détectés :") + t;
}

void ReportPackDefects(int NoTitle, bool SameTitles, int NoSolution, TMessenger& Messenger) {
    const QString text = PackDefectsText(NoTitle, SameTitles, NoSolution);
    if (!text.isEmpty()) Messenger.ShowMsg(text, mtWarning);
}

// EditedTitle is compared with every map except the one at Index itself. When it is already used,
// the warning goes on a line above the solution summary.
QString MapStatusText(const TPack& Pack, int Index, const QString& EditedTitle) {
    if (Index < 0 || Index >= MapCount(Pack)) return {};
    const QString& solution = Pack.Maps[Index].Solution;
    QString status = SolutionSummary(solution);
    for (int k = 0; k < MapCount(Pack); ++k)
        if (k != Index && Pack.Maps[k].Title == EditedTitle)
            return QStringLiteral("⚠️Ce titre est déjà utilisé dans le pack") + LineBreak +
                   status;
    return status;
}

// Pass the index of the map being replaced so its own title is not counted as a duplicate. Any
// index outside the pack, as when adding a map, compares against all maps.
QString MapIntakeRemarks(const TPack& Pack, const TMap& M, int ReplaceIndex) {
    QString r;
    if (M.Title.isEmpty()) {
        r = LineBreak + QStringLiteral("⚠️Ce tableau n'a pas de titre.");
    } else {
        bool used = false;
        for (int k = 0; k < MapCount(Pack); ++k)
            if (k != ReplaceIndex && Pack.Maps[k].Title == M.Title) used = true;
        if (used)
            r = LineBreak +
                QStringLiteral("⚠️Le titre de ce tableau est déjà utilisé dans le pack.");
    }
    if (M.Solution.isEmpty())
        r += LineBreak + QStringLiteral("Ce tableau n'a pas de solution incluse.");
    return r;
}

// A negative Selected means no map is selected. MoveDown needs a map below the selection; for
// example, with n 3 and Selected 2, it is false.
TPackButtons PackButtonStates(const TPack& Pack, int Lines, int Selected) {
    const int n = MapCount(Pack);
    TPackButtons b;
    b.SaveAs = Lines > 0;
    b.Add = n < MaxMaps;
    b.Replace = b.Remove = b.Export = Selected >= 0;
    b.MoveUp = Selected > 0;
    b.MoveDown = Selected >= 0 && Selected < n - 1;
    return b;
}

// This checks the raw MapNb rather than MapCount, so a full pack refuses the map and stays
// unchanged.
bool AppendMap(TPack& Pack, const TMap& M) {
    if (Pack.MapNb >= unsigned(MaxMaps)) return false;
    Pack.Maps[Pack.MapNb] = M;
    ++Pack.MapNb;
    return true;
}

// Later maps shift down by one and the freed last slot is reset to an empty map. The result is the
// index to select next. With n 3 and Index 2 it gives min(2, 1) = 1. With n 1 and Index 0 it gives
// -1, since the pack is now empty.
int RemoveMap(TPack& Pack, int Index) {
    const int n = MapCount(Pack);
    if (Index < 0 || Index >= n) return -1;
    for (int k = Index; k < n - 1; ++k) Pack.Maps[k] = std::move(Pack.Maps[k + 1]);
    Pack.Maps[n - 1] = TMap();
    Pack.MapNb = unsigned(n - 1);
    return std::min(Index, n - 2);
}

// Any index outside the pack leaves it untouched and gives false. A equal to B gives true with no
// change.
bool SwapMaps(TPack& Pack, int A, int B) {
    const int n = MapCount(Pack);
    if (A < 0 || B < 0 || A >= n || B >= n) return false;
    std::swap(Pack.Maps[A], Pack.Maps[B]);
    return true;
}
