// The board's paint: the board painter with what the game shows now; and the window's repaint
// requests.
#include "mainwindow/MainWindow.h"
#include "platform/InfoCallout.h"

#include <QPainter>

TBoardScene TVirelMain::Scene() const {
    TBoardScene scene;
    scene.Play = &PlaySession.Game();
    scene.Metrics = Board.Metrics;
    scene.Border = QPoint(Board.BorderX, Board.BorderY);
    scene.Box = pbBoard->size();
    // The gliding pawn stands at Glide only once its move has set off: until the first tick a
    // move asked for (by a hint, a click, Rétablir, the playback) still stands on its cell, and
    // Glide is where the previous move ended.
    const bool inFlight = PlaySession.Game().MoveInFlight();
    scene.Moving = !PlaySession.IsIdle() && inFlight;
    scene.Sliding = PlaySession.Sliding() && inFlight;
    scene.Glide = Glide;
    scene.ShowStops = StopsShown && !PlaySession.EditMode() && PlaySession.IsIdle() &&
                      !PlaySession.UndoChainRunning();
    return scene;
}

void TVirelMain::pbBoardPaint(QPainter& Canvas, const QRegion& Pending) {
    if (CellSize() <= 0) return;
    TBoardScene scene = Scene();
    // Only the sweeps of the gliding pawn may be painted alone: where anything else asked for a
    // repaint (the pawn that lost the selection above all), the whole board is drawn.
    if (Pending.intersects(RequestedRepaint)) scene.Moving = false;
    RequestedRepaint -= Pending;
    LastPaintPartial = Painter.Paint(Canvas, Pending, scene, pbBoard->devicePixelRatioF());
    ++(LastPaintPartial ? PartialPaints : FullPaints);
}

void TVirelMain::SetShowStops(bool On) {
    crInfo->hide();
    StopsShown = On;
    InvalidateBoard();
}

QRect TVirelMain::BoardRect() const {
    return Scene().BoardRect();
}

QRect TVirelMain::CellRect(int Col, int Row) const {
    return Scene().CellRect(Col, Row);
}

QRect TVirelMain::PawnRect(int Index) const {
    return Scene().PawnRect(Index);
}

void TVirelMain::RequestRepaint(const QRect& Rect) {
    if (Rect.isEmpty()) return;
    RequestedRepaint += Rect;
    pbBoard->update(Rect);
}

void TVirelMain::InvalidateBoard() {
    RequestRepaint(BoardRect());
}

void TVirelMain::InvalidateCell(int Col, int Row) {
    RequestRepaint(CellRect(Col, Row));
}

void TVirelMain::InvalidatePawn(int Index) {
    RequestRepaint(PawnRect(Index));
}
