// The clock's pace and the gliding pawn's pixels per tick.
#include "session/PlayPace.h"

int AnimationInterval(int Speed) {
    return Speed * 3 + 15;
}

int AnimationStep(int Speed, int CellSize, bool Playback) {
    if (Playback && Speed >= 4) return CellSize / 3;
    return (6 - Speed) * CellSize / 16;
}

int PlaybackWait(int Speed) {
    return 50 / (Speed + 1);
}
