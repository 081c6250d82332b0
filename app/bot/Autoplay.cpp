/*
 * Lets a bot play the running game from the end of each frame. OnEndOfFrame waits out scene loads,
 * then at the bot's decision interval hands it the dumped view and applies the answer as a stick
 * position and a press; an optional recorder notes what was applied. Press counts the result
 * screens left, and once the asked number is reached a later settled frame requests the quit.
 */
#include "app/bot/Autoplay.h"

#include "app/ObjectPath.h"
#include "engine/runtime/Automation.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Input.h"
#include "engine/scene/GameObject.h"

namespace railguard {

Autoplay::Autoplay(Bot bot, std::optional<std::uint64_t> levels, std::ostream* script, const std::string& header)
    : bot_(std::move(bot)), levels_(levels) {
    if (script) {
        recorder_.emplace(*script);
        recorder_->Header(header);
    }
    // Scenes loaded before this point must not pass for a fresh load.
    if (engine::Engine* engine = engine::Engine::CurrentOrNull(); engine && engine->Find<engine::Content>()) {
        scenesSeen_ = engine->Find<engine::Content>()->scenesLoaded();
    }
}

bool Autoplay::Settling(engine::Engine& engine) {
    const engine::Content* content = engine.Find<engine::Content>();
    if (!content) return false;
    // Comparing counts also catches a load that began and ended between two calls.
    if (content->scenesLoaded() != scenesSeen_) {
        scenesSeen_ = content->scenesLoaded();
        return true;
    }
    return content->sceneLoadPending();
}

void Autoplay::OnEndOfFrame(engine::Engine& engine) {
    // While this holds, neither the decision countdown nor a due quit moves on.
    if (Settling(engine)) return;
    if (stopping_) {
        engine.RequestQuit();
        return;
    }
    if (--framesToDecision_ > 0) return;
    framesToDecision_ = bot_.settings().decideEveryFrames;
    const engine::Json dump = engine::Automation::Dump({"view"});
    const engine::Json& view = dump["view"];
    if (!view.is_object()) return;
    const std::uint64_t frame = engine.time().frame;
    if (recorder_) recorder_->RoomDisplay(frame, view["room"]);

    const BotAction action = bot_.Decide(view, engine.time().unscaledTime);
    // Just changes are sent, so the script gets one entry per new position.
    if (action.stick != stick_) {
        stick_ = action.stick;
        engine::Input::SetJoystick(stick_);
        if (recorder_) recorder_->Stick(frame, stick_);
    }
    // The state comes from the dump the bot judged, taken before the press can change it.
    if (!action.tap.empty()) Press(engine, action.tap, view["state"].is_string() ? view["state"].get<std::string>() : "");
}

void Autoplay::Press(engine::Engine& engine, const std::string& path, const std::string& state) {
    engine::GameObject* object = FindObjectByPath(engine.scene(), path);
    auto* pressable = object ? object->GetComponent<engine::Pressable>() : nullptr;
    // A press that is refused is neither recorded nor counted.
    if (!pressable || !pressable->Press()) return;
    if (recorder_) recorder_->Tap(engine.time().frame, path);
    // A result screen left: one level played.
    if (state == "GameComplete" || state == "GameOver") {
        ++levelsEnded_;
        if (levels_ && levelsEnded_ >= *levels_) stopping_ = true;
    }
}

void Autoplay::FinishScript(engine::Engine& engine) {
    if (!recorder_) return;
    const engine::Json dump = engine::Automation::Dump({"gameState", "store"});
    engine::Json expected = {{"gameState", dump["gameState"]}};
    // The level is expected only if the store has it, under one flat key with a slash.
    if (dump["store"].is_object() && dump["store"].contains("CurrentGameLevel")) {
        expected["store/CurrentGameLevel"] = dump["store"]["CurrentGameLevel"];
    }
    recorder_->End(engine.time().frame, expected);
}

}  // namespace railguard
