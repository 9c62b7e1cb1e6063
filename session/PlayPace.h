// The pace of the play screen's clock: how often it ticks at each speed, how many pixels the
// gliding pawn advances per tick, and how long the waits before a stored move last.
#pragma once

// Animation pace for the speed setting (0 fastest .. 4 slowest).
int AnimationInterval(int Speed);
// Pixels a pawn advances per tick at CellSize; Playback is true during a stored-solution playback.
int AnimationStep(int Speed, int CellSize, bool Playback);
// Length of one of the ten waits before each stored move of a playback.
int PlaybackWait(int Speed);
