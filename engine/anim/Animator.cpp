#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClipData.h"
#include "engine/anim/AnimationClipLibrary.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

constexpr float kPiF = std::numbers::pi_v<float>;

// The built-in timing of the states whose clip has no data, in seconds at
// speed 1: how long the one-off states play, and the stride of one swing of
// the legs forward and back.
constexpr float kAttackTime = 0.5f;
constexpr float kHitTime = 0.3f;
constexpr float kSpecialTime = 0.8f;
constexpr float kDeathTime = 0.6f;
constexpr float kActivateTime = 0.5f;
constexpr float kWalkStride = 2.0f * kPiF / 7.0f;
constexpr float kRunStride = 2.0f * kPiF / 11.0f;

// How much faster than its clip's time Walk and Run play for the "Speed" parameter.
float StrideRate(float movingSpeed) { return std::max(0.5f, std::min(movingSpeed, 8.0f) / 4.0f); }

const char* const kParts[] = {"LegLeft", "LegRight", "ArmLeft", "ArmRight", "Torso", "Head"};

// How far a Trap animator moves its parts at the height of "Activate", in
// the parent's units: spikes up, a barrel back, a top sideways.
constexpr float kSpikeRise = 0.5f;
constexpr float kBarrelRecoil = 0.15f;
constexpr float kTopShake = 0.03f;

template <typename Visit>
void ForEachDeep(Transform& from, const Visit& visit) {
    for (Transform* child : from.children()) {
        visit(*child);
        ForEachDeep(*child, visit);
    }
}

Transform* FindDeep(Transform& from, std::string_view name) {
    for (Transform* child : from.children()) {
        if (child->gameObject().name() == name) return child;
        if (Transform* found = FindDeep(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: the same handle for the same name in every run.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return static_cast<int>(hash);
}

float Animator::GetFloat(int id) const {
    const auto found = values_.find(id);
    if (found == values_.end()) return 0.0f;
    if (const float* f = std::get_if<float>(&found->second)) return *f;
    return 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
    const auto found = values_.find(StringToHash(name));
    if (found == values_.end()) return 0;
    if (const int* i = std::get_if<int>(&found->second)) return *i;
    return 0;
}

bool Animator::GetBool(int id) const {
    const auto found = values_.find(id);
    if (found == values_.end()) return false;
    if (const bool* b = std::get_if<bool>(&found->second)) return *b;
    return false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), StringToHash(name)) != triggers_.end();
}

void Animator::SetTrigger(int id) {
    if (std::find(triggers_.begin(), triggers_.end(), id) == triggers_.end()) triggers_.push_back(id);
}

void Animator::SetOverride(std::string_view state, AnimationClip clip) {
    overrides_[std::string(state)] = std::move(clip);
    if (state == state_) clipKnown_ = false;
}

std::string_view Animator::CurrentClipName() const {
    const auto found = overrides_.find(state_);
    return found != overrides_.end() && found->second ? std::string_view(found->second.path()) : std::string_view(state_);
}

AnimationClip Animator::ClipOf(std::string_view state) const {
    const auto found = overrides_.find(state);
    return found != overrides_.end() && found->second ? found->second : AnimationClip(std::string(state));
}

const AnimationClipData* Animator::Clip() const {
    Engine* engine = Engine::CurrentOrNull();
    AnimationClipLibrary* library = engine ? engine->Find<AnimationClipLibrary>() : nullptr;
    if (!library) return nullptr;
    if (!clipKnown_ || clipGeneration_ != library->generation()) {
        clip_ = library->Find(CurrentClipName());  // a view: no copy of the name per look-up
        clipGeneration_ = library->generation();  // after the look-up, which may read the content
        clipKnown_ = true;
    }
    return clip_;
}

const AnimationClipData* Animator::CurrentClipData() const { return Clip(); }

Animator::ClipTiming Animator::Timing() const {
    if (const AnimationClipData* data = Clip()) return {std::max(data->length, 0.0f), data->loop};
    if (state_ == "Attack") return {kAttackTime, false};
    if (state_ == "Hit") return {kHitTime, false};
    if (state_ == "Special") return {kSpecialTime, false};
    if (state_ == "Death") return {kDeathTime, false};
    if (state_ == "Activate") return {kActivateTime, false};
    if (state_ == "Walk") return {kWalkStride, true};
    if (state_ == "Run") return {kRunStride, true};
    return {0.0f, true};  // Idle
}

bool Animator::PlaysOnce() const {
    return state_ == "Attack" || state_ == "Hit" || state_ == "Special" || state_ == "Death" || state_ == "Activate";
}

float Animator::CurrentClipLength() const { return Timing().length; }

bool Animator::CurrentClipLoops() const { return Timing().loop && !PlaysOnce(); }

float Animator::CurrentClipTime() const {
    const ClipTiming timing = Timing();
    if (timing.length <= 0.0f) return 0.0f;
    if (timing.loop && !PlaysOnce()) return static_cast<float>(std::fmod(clipTime_, double{timing.length}));
    return static_cast<float>(std::min(clipTime_, double{timing.length}));
}

float Animator::CurrentNormalizedTime() const {
    const float length = Timing().length;
    return length > 0.0f ? static_cast<float>(clipTime_ / length) : 0.0f;
}

void Animator::Start() {
    restRotation_ = transform().localRotation();
    if (controller == "Trap") {
        ForEachDeep(transform(), [this](Transform& part) {
            const std::string& name = part.gameObject().name();
            const Vec3 rest = part.localPosition();
            if (name == "Spikes") slides_.push_back({&part.gameObject(), rest, {0, kSpikeRise, 0}, SlideKind::Rise});
            if (name == "Barrel") {
                // Back along the barrel's own axis, as its parent sees it.
                const Vec3 back = part.localRotation() * Vec3(0.0f, 0.0f, -kBarrelRecoil);
                slides_.push_back({&part.gameObject(), rest, back, SlideKind::Recoil});
            }
            if (name == "Top") slides_.push_back({&part.gameObject(), rest, {kTopShake, 0, 0}, SlideKind::Shake});
        });
        return;
    }
    for (const char* name : kParts) {
        if (Transform* part = FindDeep(transform(), name)) parts_[name] = {&part->gameObject(), part->localRotation()};
    }
}

bool Animator::TakeTrigger(const char* name) { return std::erase(triggers_, StringToHash(name)) > 0; }

void Animator::Enter(const char* state) {
    state_ = state;
    stateTime_ = 0.0f;
    clipTime_ = 0.0;
    entered_ = true;
    clipKnown_ = false;
}

void Animator::ChooseTrapState() {
    if (TakeTrigger("Activate")) return Enter("Activate");
    if (state_ == "Activate" && clipTime_ < CurrentClipLength()) return;
    if (state_ != "Idle") Enter("Idle");
}

void Animator::ChooseState() {
    if (controller == "Trap") return ChooseTrapState();
    if (dead_) return;
    if (TakeTrigger("Death")) {
        dead_ = true;
        triggers_.clear();
        return Enter("Death");
    }
    // A death bool holds the Death state while set; clearing it brings the body back.
    if (GetBool("Dead") || GetBool("IsDead") || GetBool("isDead")) {
        triggers_.clear();
        if (state_ != "Death") Enter("Death");
        return;
    }
    if (TakeTrigger("Attack")) return Enter("Attack");
    if (TakeTrigger("Hit")) return Enter("Hit");
    if (TakeTrigger("Special")) return Enter("Special");
    const bool oneOff = state_ == "Attack" || state_ == "Hit" || state_ == "Special";
    if (oneOff && clipTime_ < CurrentClipLength()) return;
    const float moving = GetFloat("Speed");
    const char* next = (GetBool("Run") || moving > runSpeed) ? "Run" : moving > walkSpeed ? "Walk" : "Idle";
    if (state_ != next) Enter(next);
}

void Animator::RaiseEvents(double from, double to, bool fromIncluded) {
    const AnimationClipData* data = Clip();
    if (!data || data->events.empty() || to < from) return;
    const double length = data->length;
    const bool loops = data->loop && !PlaysOnce() && length > 0.0;
    // Every pass through an event's time in the window, in time order (list order at one time).
    // The lists are this animator's own and keep their room, so a blow allocates nothing once warm.
    passes_.clear();
    for (const AnimationEvent& event : data->events) {
        const double at = event.time;
        if (at < 0.0 || at > length) continue;
        const auto inWindow = [&](double t) { return (fromIncluded ? t >= from : t > from) && t <= to; };
        if (!loops) {
            if (inWindow(at)) passes_.emplace_back(at, &event.name);
            continue;
        }
        // Passes at at + k * length, k >= 0: from the first one past `from`.
        double k = std::max(0.0, std::floor((from - at) / length));
        for (double t = at + k * length; t <= to; t = at + (++k) * length) {
            if (inWindow(t)) passes_.emplace_back(t, &event.name);
        }
    }
    const std::size_t count = passes_.size();
    if (count == 0) return;
    // Stable by time, in place (std::stable_sort would take a buffer).
    for (std::size_t i = 1; i < count; ++i) {
        const auto moving = passes_[i];
        std::size_t j = i;
        for (; j > 0 && moving.first < passes_[j - 1].first; --j) passes_[j] = passes_[j - 1];
        passes_[j] = moving;
    }
    // Names copied first: a handler may replace this clip's data (an override).
    if (eventNames_.size() < count) eventNames_.resize(count);
    for (std::size_t i = 0; i < count; ++i) eventNames_[i].assign(*passes_[i].second);
    for (std::size_t i = 0; i < count; ++i) {
        // Who hears it is looked at again for each event: handlers may add,
        // enable or disable components.
        const std::string_view name = eventNames_[i];
        gameObject().ForEachListener<AnimationEventReceiver>(
            [name](AnimationEventReceiver& receiver) { receiver.OnAnimationEvent(name); });
    }
}

void Animator::LateUpdate() {
    const float dt = Time::Delta() * std::max(speed, 0.0f);
    if (!(dt > 0.0f)) return;  // frozen: the clip's time, its events, the state and the pose stay
    const bool walking = state_ == "Walk" || state_ == "Run";
    const float rate = walking ? StrideRate(GetFloat("Speed")) : 1.0f;
    const double from = clipTime_;
    stateTime_ += dt;
    clipTime_ += double{dt} * rate;
    RaiseEvents(from, clipTime_, std::exchange(entered_, false));
    ChooseState();
    if (std::exchange(entered_, false)) RaiseEvents(0.0, 0.0, true);
    if (controller == "Humanoid") Pose(dt);
    if (controller == "Trap") PoseTrap();
}

void Animator::PoseTrap() {
    const float length = CurrentClipLength();
    const bool playing = state_ == "Activate" && length > 0.0f;
    // Once back at rest the parts stay put until the next "Activate".
    if (!playing && trapAtRest_) return;
    trapAtRest_ = !playing;
    const float p = playing ? std::clamp(CurrentClipTime() / length, 0.0f, 1.0f) : 1.0f;
    // Spikes shoot up in the first quarter, hold, and sink over the last 40%;
    // a barrel kicks back at once and eases home; a top shakes and settles.
    const float rise = p < 0.25f ? p / 0.25f : p < 0.6f ? 1.0f : (1.0f - p) / 0.4f;
    const float home = p < 0.1f ? 0.0f : (p - 0.1f) / 0.9f;
    const float recoil = p < 0.1f ? p / 0.1f : (1.0f - home) * (1.0f - home);
    const float shake = std::sin(p * 6.0f * kPiF) * (1.0f - p);
    for (Slide& slide : slides_) {
        GameObject* object = slide.object.get();
        if (!object) continue;
        const float amount = slide.kind == SlideKind::Rise ? rise : slide.kind == SlideKind::Recoil ? recoil : shake;
        object->transform().SetLocalPosition(slide.rest + slide.kick * (playing ? amount : 0.0f));
    }
}

void Animator::Turn(Part& part, Vec3 degrees) {
    if (GameObject* object = part.object.get()) object->transform().SetLocalRotation(part.rest * FromEuler(degrees));
}

void Animator::Pose(float dt) {
    const bool running = state_ == "Run";
    const bool walking = running || state_ == "Walk";
    if (walking) {
        // The stride's phase goes on from walking to running, so the legs do not jump.
        const float stride = CurrentClipLength() > 0.0f ? CurrentClipLength() : running ? kRunStride : kWalkStride;
        cycle_ += dt * StrideRate(GetFloat("Speed")) * 2.0f * kPiF / stride;
    }
    const float swing = walking ? std::sin(cycle_) * (running ? 40.0f : 25.0f) : 0.0f;
    const float length = CurrentClipLength();
    const float through = length > 0.0f ? std::clamp(CurrentClipTime() / length, 0.0f, 1.0f) : 1.0f;
    float strike = 0.0f, flinch = 0.0f;
    if (state_ == "Attack") strike = std::sin(through * kPiF);
    if (state_ == "Special") strike = 0.6f * std::sin(through * kPiF);
    if (state_ == "Hit") flinch = std::sin(through * kPiF);
    const auto part = [this](const char* name) -> Part* {
        const auto found = parts_.find(name);
        return found == parts_.end() ? nullptr : &found->second;
    };
    if (Part* p = part("LegLeft")) Turn(*p, {swing, 0, 0});
    if (Part* p = part("LegRight")) Turn(*p, {-swing, 0, 0});
    if (Part* p = part("ArmLeft")) Turn(*p, {-swing * 0.8f - strike * 60.0f, 0, 0});
    if (Part* p = part("ArmRight")) Turn(*p, {swing * 0.8f - strike * 60.0f, 0, 0});
    if (Part* p = part("Torso")) Turn(*p, {strike * 12.0f - flinch * 18.0f, 0, 0});
    if (Part* p = part("Head")) Turn(*p, {-flinch * 25.0f, 0, 0});
    // Falling over on death, backwards about the feet.
    const float fall = state_ == "Death" ? through : 0.0f;
    transform().SetLocalRotation(restRotation_ * FromEuler({-90.0f * fall * fall, 0, 0}));
}

}  // namespace engine
