#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace railguard {

// Command line of the railguard executable.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool offscreen = false;
    bool fullscreen = false;
    bool debugView = false;  // colliders, navigation mesh and agents' paths as lines
    std::pair<int, int> windowSize{720, 1280};
    std::optional<std::filesystem::path> screenshot;
    bool checkAssets = false;
    std::optional<std::filesystem::path> plotCurves;  // folder for the upgrade charts
    std::optional<std::uint64_t> seed;
    std::optional<std::uint64_t> frames;
    std::optional<double> seconds;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assets;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> dumpState;
    double sdkDelay = 0.0;  // real seconds before the publisher's services are ready

    // Bots and balancing.
    bool autoplay = false;                            // a bot plays through the player's inputs
    std::string bot = "good";                         // which bot plays (--bot)
    std::optional<int> level;                         // start at this level (1 = the first)
    std::optional<std::uint64_t> levels;              // end the run once this many levels were won or lost
    std::optional<std::filesystem::path> runReport;   // the run's figures as JSON, written at exit
    std::optional<std::filesystem::path> recordScript;  // the bot's inputs written as a script
    std::optional<std::filesystem::path> soakReport;  // memory, live objects and log counts level by level
    std::optional<std::uint64_t> balance;             // N bot runs in worker processes, then a report
    std::optional<std::uint64_t> jobs;                // worker processes of --balance, folders of --kill-trials
    std::optional<std::filesystem::path> balanceDir;  // where --balance writes balance.html and .json
    std::optional<std::filesystem::path> record;      // a video (.mp4) or PNG frames of the run
    std::optional<std::filesystem::path> demo;        // the good bot plays Level1 offscreen; pictures go here
    std::optional<std::uint64_t> killTrials;          // N runs killed at random instants, the store checked after each
};

struct ParsedOptions {
    Options options;
    std::string error;  // one line naming what is wrong; empty when the line was good

    bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name. Accepts "--name value" and "--name=value".
ParsedOptions ParseOptions(std::span<const std::string_view> args);

std::string UsageText();

}  // namespace railguard
