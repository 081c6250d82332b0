#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265f;

// How long the one-off states play, in seconds at speed 1.
constexpr float kAttackTime = 0.5f;
constexpr float kHitTime = 0.3f;
constexpr float kSpecialTime = 0.8f;
constexpr float kDeathTime = 0.6f;

const char* const kParts[] = {"LegLeft", "LegRight", "ArmLeft", "ArmRight", "Torso", "Head"};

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

bool Animator::IsTriggerSet(std::string_view name) const { return triggers_.contains(StringToHash(name)); }

void Animator::SetOverride(std::string_view state, AnimationClip clip) { overrides_[std::string(state)] = clip; }

AnimationClip Animator::ClipOf(std::string_view state) const {
    const auto found = overrides_.find(state);
    return found != overrides_.end() && found->second ? found->second : AnimationClip(std::string(state));
}

void Animator::Start() {
    restRotation_ = transform().localRotation();
    for (const char* name : kParts) {
        if (Transform* part = FindDeep(transform(), name)) parts_[name] = {&part->gameObject(), part->localRotation()};
    }
}

bool Animator::TakeTrigger(const char* name) { return triggers_.erase(StringToHash(name)) > 0; }

void Animator::Enter(const char* state) {
    state_ = state;
    stateTime_ = 0.0f;
}

void Animator::ChooseState() {
    if (dead_) return;
    if (TakeTrigger("Death") || GetBool("Dead") || GetBool("IsDead")) {
        dead_ = true;
        triggers_.clear();
        return Enter("Death");
    }
    if (TakeTrigger("Attack")) return Enter("Attack");
    if (TakeTrigger("Hit")) return Enter("Hit");
    if (TakeTrigger("Special")) return Enter("Special");
    const bool oneOff = state_ == "Attack" || state_ == "Hit" || state_ == "Special";
    const float length = state_ == "Attack" ? kAttackTime : state_ == "Hit" ? kHitTime : kSpecialTime;
    if (oneOff && stateTime_ < length) return;
    const float moving = GetFloat("Speed");
    const char* next = (GetBool("Run") || moving > runSpeed) ? "Run" : moving > walkSpeed ? "Walk" : "Idle";
    if (state_ != next) Enter(next);
}

void Animator::LateUpdate() {
    const float dt = Time::Delta() * speed;
    stateTime_ += dt;
    ChooseState();
    if (controller == "Humanoid") Pose();
}

void Animator::Turn(Part& part, Vec3 degrees) {
    if (GameObject* object = part.object.get()) object->transform().SetLocalRotation(part.rest * FromEuler(degrees));
}

void Animator::Pose() {
    const float dt = Time::Delta() * speed;
    const bool running = state_ == "Run";
    const bool walking = running || state_ == "Walk";
    if (walking) cycle_ += dt * (running ? 11.0f : 7.0f) * std::max(0.5f, std::min(GetFloat("Speed"), 8.0f) / 4.0f);
    const float swing = walking ? std::sin(cycle_) * (running ? 40.0f : 25.0f) : 0.0f;
    const float t = stateTime_;
    float strike = 0.0f, flinch = 0.0f;
    if (state_ == "Attack") strike = std::sin(std::clamp(t / kAttackTime, 0.0f, 1.0f) * kPi);
    if (state_ == "Special") strike = 0.6f * std::sin(std::clamp(t / kSpecialTime, 0.0f, 1.0f) * kPi);
    if (state_ == "Hit") flinch = std::sin(std::clamp(t / kHitTime, 0.0f, 1.0f) * kPi);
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
    const float fall = state_ == "Death" ? std::clamp(t / kDeathTime, 0.0f, 1.0f) : 0.0f;
    transform().SetLocalRotation(restRotation_ * FromEuler({-90.0f * fall * fall, 0, 0}));
}

}  // namespace engine
