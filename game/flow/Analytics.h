#pragma once

#include <string_view>

// The game's reports to the publisher's analytics, one per thing that happened.
// Each is a no-op when the engine has no publisher.
class Analytics {
public:
    static void LevelStarted(int levelIndex);
    static void LevelCompleted();
    static void LevelFailed(std::string_view reason, std::string_view detail);
    static void Checkpoint(std::string_view text);
};
