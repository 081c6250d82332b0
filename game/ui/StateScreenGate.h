#pragma once

class GameManager;
class ScreenBaseGameState;

// The game manager when a button of `screen` may act: the game runs (not
// paused) in the screen's own state. A screen still fading out after its
// state ended must not step the run a second time.
GameManager* GameForScreenButton(const ScreenBaseGameState& screen);
