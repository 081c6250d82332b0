#pragma once

// Creation order of the central managers: within one frame their creation hooks
// run in ascending order; every other component has 0. So the game state is set
// and announced before the data assets are registered, and both happen before
// any other manager reads them.
namespace ExecutionOrder {
inline constexpr int GameManager = -100;
inline constexpr int DataManagerInitializer = -60;
inline constexpr int UIManager = -45;
inline constexpr int IOManager = -30;
inline constexpr int EffectPool = -20;
}  // namespace ExecutionOrder
