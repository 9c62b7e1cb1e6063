// The gliding pawn: the session's clock ticks, the window moves the pawn a few pixels along the
// current stretch and asks for the repaint of the square it swept.
#include "board/Glide.h"
#include "mainwindow/MainWindow.h"
#include "platform/InfoCallout.h"
#include "session/PlayPace.h"

#include <QPropertyAnimation>
#include <QSlider>

void TVirelMain::tbSpeedChange() {
    crInfo->hide();
    const int value = tbSpeed->value();
    PlaySession.SetSpeed(value);
    Step = AnimationStep(value, CellSize(),
                         PlaySession.InPlayback() && value == TPlaySession::SlowestSpeed);
}

void TVirelMain::AnimationChanged() {
    // The pace depends on whether a playback runs.
    tbSpeedChange();
    // Stop marks go while a pawn moves and come back where it now stands.
    if (StopsShown) InvalidateBoard();
    BoardDescriptionDue();
}

void TVirelMain::PlaybackStarted() {
    SolutionRotAnimation->start();
}

void TVirelMain::PlaybackEnded() {
    SolutionRotAnimation->stop();
}

void TVirelMain::MoveStarted(TSmallPoint From) {
    Glide = QPoint(From.x, From.y) * CellSize();
}

bool TVirelMain::SlideStep() {
    const TPlay& play = PlaySession.Game();
    const TCellMetrics& m = Board.Metrics;
    QRect swept;
    const bool arrived = GlideStep(Glide, QPoint(play.DestX(), play.DestY()) * m.CellSize,
                                   play.PawnDirection() == u'L' || play.PawnDirection() == u'R',
                                   Step, m.PawnDelta, m.PawnSize, swept);
    pbBoard->update(swept.translated(Board.BorderX, Board.BorderY));
    // The stretch's end may be the move's: the position is told once the pawn has landed.
    if (arrived) BoardDescriptionDue();
    return arrived;
}
