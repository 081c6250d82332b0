/*
 * Declares records, an asset and components whose fields are named in ENGINE_ macros, so
 * reflection can reach them by name. The types nest: Everything holds one Wave and a list of them,
 * a Wave holds Spawns, and references lead to a game object, a Marker or a TestConfig. The HookLog
 * classes instead append their lifecycle calls to one static list, so the order of calls can be
 * compared across objects.
 */
#pragma once

// Component, asset and record types that the content fixtures use.

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"
#include "engine/scene/Media.h"
#include "engine/scene/Reflect.h"

namespace content_test {

enum class Shade { Red, Green, Blue };
ENGINE_ENUM(Shade, Red, Green, Blue)

struct Spawn {
    std::string variant;
    int count = 0;
    bool elite = false;
};
ENGINE_RECORD(Spawn, variant, count, elite)

struct Wave {
    float delay = 0.0f;
    std::vector<Spawn> spawns;
};
ENGINE_RECORD(Wave, delay, spawns)

class TestConfig : public engine::DataAsset {
public:
    int lives = 3;
    std::string title;
    // Refers to the class's own type, so one config can point to another and form a chain.
    engine::AssetRef<TestConfig> next;
};
ENGINE_ASSET(TestConfig, lives, title, next)

class Marker : public engine::Component {
public:
    int value = 0;
};
ENGINE_COMPONENT(Marker, value)

// One field of every kind content files can set.
class Everything : public engine::Component {
public:
    int count = 0;
    std::int64_t big = 0;
    float speed = 0.0f;
    double precise = 0.0;
    bool flag = false;
    std::string label;
    Shade shade = Shade::Red;
    engine::Vec2 v2{0.0f};
    engine::Vec3 v3{0.0f};
    engine::Vec4 v4{0.0f};
    engine::Quat turn = engine::IdentityQuat();
    engine::Color tint;
    std::vector<int> numbers;
    std::vector<bool> switches;
    Wave wave;
    std::vector<Wave> waves;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Marker> marker;
    engine::TemplateRef spawnTemplate;
    engine::AssetRef<TestConfig> config;
    engine::AudioClip sound;
};
// The list repeats the members by name, so a new or renamed field has to be changed here too.
ENGINE_COMPONENT(Everything, count, big, speed, precise, flag, label, shade, v2, v3, v4, turn, tint, numbers, switches,
                 wave, waves, target, marker, spawnTemplate, config, sound)

// Writes "<label>.<hook>" to a shared journal.
class HookLog : public engine::Component {
public:
    // One static list serves both subclasses and outlives their objects. Nothing here clears it,
    // so entries stay until the user of the list empties it.
    static inline std::vector<std::string> journal;
    std::string label;

protected:
    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start"); }
};

class HookEarly : public HookLog {
public:
    // HookLate declares no order of its own, so this constant is what sets the two classes apart.
    static constexpr int kExecutionOrder = -100;
};
ENGINE_COMPONENT(HookEarly, label)

class HookLate : public HookLog {};
ENGINE_COMPONENT(HookLate, label)

}  // namespace content_test
