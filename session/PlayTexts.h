// The texts the play screen and the document show: the window's caption, the move counter, the
// solution's count, and the questions asked before unsaved work would be lost.
#pragma once

#include <QString>

#include <cstdint>

// The head of every window caption of the game.
inline const QString CaptionHead = QStringLiteral("Virelune  ●  ");

// The window's caption: "Virelune  ●  " + the map's title (or its file name without extension,
// or "Nouveau tableau"), with the pack's title (or file name) in front for a pack map.
QString MapCaption(const QString& MapTitle, const QString& FileName, bool InPack,
                   const QString& PackTitle, const QString& PackFileName);

// The move counter as shown: at least three digits ("000", "007", "1234").
QString MoveCountText(int MoveCount);
// The solution button's count: "(?)" without stored solution, else "(N coups)".
QString SolutionCountText(const QString& Solution);

// How far a running search has come, as its callout shows it once a second: "14 coups,
// 2 345 678 positions", digits grouped by three with a no-break space whatever the locale.
QString SearchProgressText(int Depth, std::uint64_t Positions);
// The callout's last line while any search runs.
inline const QString StopSearchText = QStringLiteral("Échap pour arrêter");
// The waiting callout's title while the solver searches.
inline const QString SearchingText = QStringLiteral("🔎 Recherche de la meilleure suite…");

// Asked when the game (or the pack editor) closes with unsaved changes.
inline const QString SaveBeforeQuitQuestion =
    QStringLiteral("💾 Sauver les modifications faites avant de quitter ?");
// Asked before a save would replace the file Name that exists already.
QString ReplaceFileQuestion(const QString& Name);
// The callout while a challenge's map is being made.
QString GeneratingText();
