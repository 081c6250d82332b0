/*
 * Steps through a parsed script from the engine's end-of-frame call. Each call first updates the
 * frame count and the scene count, then checks an `until` that is going on, and then runs commands
 * from next_ onward for as long as nothing holds the game. Commands that hold do so by setting
 * framesLeft_, waitUntil_ or until_, which Holding reads before the next command. A failure goes
 * through Fail, which writes the message and sets failed_, and the caller then asks the engine to
 * quit.
 */
#include "app/ScriptRunner.h"

#include <ostream>
#include <sstream>

#include "app/ObjectPath.h"
#include "app/StateDump.h"
#include "engine/runtime/Automation.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/runtime/Input.h"

namespace railguard {

namespace {

// Frame times add up with rounding; a wait ends on the frame that reaches it.
constexpr double kTimeSlack = 1e-9;

}  // namespace

ScriptRunner::ScriptRunner(const Script& script, std::ostream& out, std::ostream& err)
    : script_(script), out_(out), err_(err) {
    // Starts from the scenes loaded so far, so that the first Tick does not take an earlier load
    // for a new one. Without a running engine or its Content the count starts at 0.
    if (engine::Engine* engine = engine::Engine::CurrentOrNull(); engine && engine->Find<engine::Content>()) {
        scenesSeen_ = engine->Find<engine::Content>()->scenesLoaded();
    }
}

int ScriptRunner::pendingLine() const {
    if (finished_ || script_.commands().empty()) return 0;
    // A command that holds the game is still going on.
    const bool holding = next_ > 0 && (framesLeft_ > 0 || waitUntil_ >= 0.0 || until_);
    // next_ moves on before a command is run, so one that still holds the game sits at next_ - 1.
    // With `frames` as the first of three commands next_ is 1 while it holds, and index 0 is
    // reported. The second test keeps the index inside the list after the last command.
    const std::size_t index = holding || next_ == script_.commands().size() ? next_ - 1 : next_;
    return script_.commands()[index].line;
}

void ScriptRunner::Tick(engine::Engine& engine) {
    // Counted down before Holding is asked. {"frames": 1} run at the end of one frame leaves 1,
    // the next end of frame makes it 0, and the following command runs then, one frame later.
    if (framesLeft_ > 0) --framesLeft_;
    settling_ = false;
    // A changed count means a scene was loaded since the last look. settling_ then holds the
    // script for this one call, and the next call clears it unless another load came in.
    if (const engine::Content* content = engine.Find<engine::Content>(); content && content->scenesLoaded() != scenesSeen_) {
        scenesSeen_ = content->scenesLoaded();
        settling_ = true;
    }
}

bool ScriptRunner::Holding(engine::Engine& engine) {
    // An expired wait is set back to -1 here, the value that stands for no wait, so this call
    // changes state as well as answering.
    if (waitUntil_ >= 0.0 && engine.time().time + kTimeSlack >= waitUntil_) waitUntil_ = -1.0;
    const engine::Content* content = engine.Find<engine::Content>();
    return framesLeft_ > 0 || waitUntil_ >= 0.0 || until_ || settling_ || (content && content->sceneLoadPending());
}

std::string ScriptRunner::FirstMismatch(const ScriptCommand& command) {
    // Only the sections the paths reach into: an `until` checks every frame.
    std::vector<std::string> sections;
    // The first name of a path is its section: "store/CurrentGameLevel" asks for "store".
    for (const auto& [path, expected] : command.expects) {
        if (!path.segments().empty()) sections.push_back(path.segments().front());
    }
    const engine::Json dump = engine::Automation::Dump(sections);
    for (const auto& [path, expected] : command.expects) {
        const engine::Json* actual = path.Find(dump);
        // A missing path is a mismatch even when null is expected, since `actual` is then a null
        // pointer and not a JSON null.
        if (actual && StateValuesMatch(expected, *actual)) continue;
        return "expected " + path.text() + " to be " + ShowStateValue(expected) + ", got " +
               (actual ? ShowStateValue(*actual) : "nothing (the state dump has no such path)");
    }
    return {};
}

bool ScriptRunner::CheckUntil(engine::Engine& engine) {
    if (!until_) return true;
    // The values are tested before the deadline, so an `until` that comes true on its very last
    // frame still passes. True is also returned while it goes on; until_ then stays set and makes
    // Holding stop the script.
    std::string mismatch = FirstMismatch(*until_);
    if (mismatch.empty()) {
        until_ = nullptr;
        return true;
    }
    if (engine.time().time + kTimeSlack < untilDeadline_) return true;
    const ScriptCommand& command = *until_;
    until_ = nullptr;
    // A stream prints 2.5 as "2.5", where std::to_string would give "2.500000".
    std::ostringstream limit;
    limit << command.seconds;
    return Fail(command, "still not so after " + limit.str() + " game seconds: " + mismatch);
}

void ScriptRunner::OnEndOfFrame(engine::Engine& engine) {
    if (failed_ || finished_) return;
    Tick(engine);
    if (!CheckUntil(engine)) {
        engine.RequestQuit();
        return;
    }
    // Asked again before each command, because the one just run may have started a hold or a scene
    // load. Commands that do neither all run at the end of the same frame. The end of the script
    // is reached only here, so a closing wait is played out before the quit.
    while (!Holding(engine)) {
        if (next_ == script_.commands().size()) {
            finished_ = true;
            engine.RequestQuit();
            return;
        }
        const ScriptCommand& command = script_.commands()[next_++];
        if (!Execute(engine, command)) {
            engine.RequestQuit();
            return;
        }
    }
}

bool ScriptRunner::Fail(const ScriptCommand& command, const std::string& problem) {
    failed_ = true;
    err_ << script_.name() << ":" << command.line << ": " << problem << "\n";
    return false;
}

bool ScriptRunner::Execute(engine::Engine& engine, const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
        case Kind::Wait:
            if (command.seconds > 0.0) waitUntil_ = engine.time().time + command.seconds;
            return true;
        case Kind::Frames: framesLeft_ = command.frames; return true;
        case Kind::Tap: {
            engine::GameObject* object = FindObjectByPath(engine.scene(), command.text);
            if (!object) return Fail(command, "no active object at '" + command.text + "'");
            auto* pressable = object->GetComponent<engine::Pressable>();
            if (!pressable) return Fail(command, "'" + command.text + "' is not something that can be pressed");
            if (!pressable->Press()) return Fail(command, "'" + command.text + "' cannot be pressed now");
            return true;
        }
        case Kind::Pointer:
            // The point is a share of the screen and becomes a position here: [0.5, 0.25] on a
            // screen of 800 by 400 gives 400, 100.
            engine::Input::InjectPointer(command.point * engine.platform().ScreenSize(), command.down);
            return true;
        case Kind::Joystick: engine::Input::SetJoystick(command.joystick); return true;
        case Kind::Key: engine::Input::PressKey(command.text); return true;
        case Kind::Dump:
            if (std::string problem = WriteStateDump(command.text, out_); !problem.empty()) {
                return Fail(command, problem);
            }
            return true;
        case Kind::Echo: out_ << command.text << std::endl; return true;  // at once: someone may be watching
        case Kind::Screenshot:
            if (std::string problem = engine.platform().SaveScreenshot(engine, command.text); !problem.empty()) {
                return Fail(command, "cannot take the screenshot '" + command.text + "': " + problem);
            }
            return true;
        case Kind::Expect: {
            const std::string mismatch = FirstMismatch(command);
            return mismatch.empty() || Fail(command, mismatch);
        }
        case Kind::Until:
            // Checked now and then after every frame, until it holds or its time is up.
            if (FirstMismatch(command).empty()) return true;
            // Points into the script's own command list, so the script has to outlive the runner
            // and stay unchanged.
            until_ = &command;
            untilDeadline_ = engine.time().time + command.seconds;
            return true;
        case Kind::Call: {
            const engine::Automation::CallInfo* call = engine::Automation::FindCall(command.text);
            const std::string problem = call ? call->Run(command.args) : "no game operation is named " + command.text;
            if (!problem.empty()) return Fail(command, command.text + " " + problem);
            return true;
        }
    }
    return true;
}

}  // namespace railguard
