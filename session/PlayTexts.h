// The texts the play screen and the document show: the window's caption, the move counter, the
// solution's count, and the questions asked before unsaved work would be lost.
#pragma once

#include <QString>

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

// Asked when the game (or the pack editor) closes with unsaved changes.
inline const QString SaveBeforeQuitQuestion =
    QStringLiteral("💾 Sauver les modifications faites avant de quitter ?");
// Asked before a save would replace the file Name that exists already.
QString ReplaceFileQuestion(const QString& Name);
// The callout while a challenge's map is being made.
QString GeneratingText();
