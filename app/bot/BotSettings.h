#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace railguard {

// How a bot plays, read from `bots/<name>.json` in the content folder, so a
// designer tunes the bots as the rest of the game.
struct BotSettings {
    std::string name;
    bool moves = true;                 // false: never touches the stick
    int decideEveryFrames = 6;         // how often it looks at the screen and acts
    float standAtRangeShare = 0.7f;    // stands this share of its gun's range from its target
    float backOffWithin = 3.0f;        // steps back from zombies nearer than this
    float bossStandAtRangeShare = 0.95f;  // a boss is fought from further off
    float bossBackOffWithin = 9.0f;
    float hurtBelow = 0.4f;            // with less health than this share, twice as far
    float backOffReachShare = 0.9f;    // but never further than this share of its gun's range, or it could not shoot
    float backOffTowardPost = 0.5f;    // backing off also leans this much towards its post, out of corners
    float trainSideWithin = 4.0f;      // a zombie this near the train's line is at the train
    float trainSideWeight = 0.6f;      // its distance counts this much when choosing a target
    float trainClearance = 3.0f;       // rounds the train's ends this far past them
    float roundTrainAfter = 4.0f;      // ... once nothing was in reach from its side this long
    float trainBodyWithin = 1.8f;      // a step ending this near the train's line walks into it
    float homeWithin = 1.5f;           // with nothing to shoot, goes back near where the room began
    float waitTowardTrain = 0.5f;      // ... this share of the way from there to the train
    float lastSeenFor = 5.0f;          // zombies counted but out of sight: first walks this long to where it last saw one,
    float searchReach = 16.0f;         // then this far each way along the train
    std::map<std::string, float> hazardRadius;  // by hazard kind: Acid, Mine, Barrel, Bomb
    float triggeredHazardRadius = 5.0f;         // a prop counting down to its blast
    float dodgeWithin = 0.0f;          // steps off the line of enemy shots this near (0: never dodges)
    float dodgeWidth = 1.5f;           // ... passing this close
    float stuckSeconds = 0.6f;         // pushing without moving this long: tries another way
    float repairBelowTrainHealth = 0.6f;  // takes a repair path when the train's health share is below
    std::map<std::string, float> roomScores;  // path choice: the sum of its rooms' scores, the first best wins
    float leavesRepairAbove = 0.98f;   // presses a repair room's button once the train's health share is above
    bool takesWeapons = true;          // presses the armory's weapon button
    float readsResultsFor = 2.0f;      // seconds on a win or fail screen before pressing on
    std::vector<std::string> perkPriority;    // the first of these on offer; else the first card

    // The bots the content folder offers, by name.
    static std::vector<std::string> Available(const std::filesystem::path& contentRoot);
    // Reads a bot; empty with `error` naming the file and what is wrong.
    static std::optional<BotSettings> Load(const std::filesystem::path& contentRoot, const std::string& name,
                                           std::string& error);
};

}  // namespace railguard
