// A bot's settings file from outside. Whatever it holds, reading it names a
// problem or gives settings within their bounds, and a bot playing by them
// decides on a busy view without harm.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/bot/Bot.h"
#include "app/bot/BotSettings.h"
#include "tests/fuzz/FuzzFolders.h"

namespace {

// Puts at least one entry in each list except overlays, most of them close enough to matter. The
// player stands at the origin with half its health and range 12. The boss at (1, 1) is inside that
// range and the other zombie, 30 away, is outside it. The barrel is half a unit off and already
// triggered, and the shot at x = -3 heads along +x, straight at the player.
engine::Json BusyView() {
    const auto at = [](double x, double z) { return engine::Json::array({x, 0.1, z}); };
    engine::Json view = {
        {"state", "Playing"}, {"overlays", engine::Json::array()}, {"transition", "Idle"},
        {"room", {{"name", "Room"}, {"normal", "2"}}},
        {"stick", {{"right", {1.0, 0.0}}, {"forward", {0.0, 1.0}}}},
        {"player", {{"position", at(0, 0)}, {"health", 50}, {"maxHealth", 100}, {"alive", true}, {"range", 12}}},
        {"train", {{"position", at(-9, 0)}, {"health", 10}, {"maxHealth", 100}, {"ends", {{-9.0, -10.0}, {-9.0, 10.0}}}}},
        {"zombies", {{{"position", at(1, 1)}, {"rank", "Boss"}}, {{"position", at(-30, 0)}, {"rank", "Normal"}}}},
        {"hazards", {{{"kind", "Barrel"}, {"position", at(0.5, 0)}, {"state", "triggered"}}}},
        {"shots", {{{"position", at(-3, 0)}, {"heading", at(1, 0)}}}},
        {"pickups", {{{"kind", "Chest"}, {"position", at(5, 5)}}}},
        {"buttons", {{{"path", "Screens Canvas/Playing Screen/Repair Station/Repair"}}}},
    };
    return view;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so the folder is made once per process and each input overwrites the same file in
    // it.
    static const fuzz::ScratchFolder root("railguard-fuzz-bots");
    std::filesystem::create_directories(root.path / "bots");
    fuzz::WriteInput(root.path / "bots" / "fuzz.json", data, size);
    std::string error;
    const auto settings = railguard::BotSettings::Load(root.path, "fuzz", error);
    // Refusing the input is a normal outcome, but only with a reason.
    if (!settings) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (settings->decideEveryFrames < 1 || settings->decideEveryFrames > 600) std::abort();
    // Written as a negated range, because each comparison with NaN is false: a NaN share makes the
    // inner test false and so aborts, where `<= 0 || > 1` would let it pass.
    if (!(settings->standAtRangeShare > 0.0f && settings->standAtRangeShare <= 1.0f)) std::abort();
    railguard::Bot bot(*settings);
    const engine::Json view = BusyView();
    // One bot decides six times, at 0, 0.5 and so on to 2.5, so whatever it carries from one
    // decision to the next is exercised too.
    for (double t = 0.0; t < 3.0; t += 0.5) {
        const railguard::BotAction action = bot.Decide(view, t);
        if (!std::isfinite(action.stick.x) || !std::isfinite(action.stick.y)) std::abort();
    }
    return 0;
}
