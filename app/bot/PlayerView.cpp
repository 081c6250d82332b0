/*
 * Builds one JSON snapshot of what a player could see at this moment. PlayerViewSection takes a
 * single state dump and one camera projection and hands them to the helpers, which pick out,
 * rename and filter the parts. Zombies, hazards, shots and pick-ups are dropped when they project
 * outside the screen, while the player and the train are kept wherever they are. What cannot be
 * found becomes null or an empty list, so readers must accept both.
 */
#include "app/bot/PlayerView.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <string>

#include "app/bot/JsonField.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/UiLayoutReport.h"
#include "engine/ui/UiEvents.h"
#include "engine/runtime/Automation.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/actors/Projectile.h"
#include "game/actors/TrainStates.h"
#include "game/actors/WeaponSelectionObject.h"
#include "game/level/LevelManager.h"
#include "game/perks/PerkChest.h"
#include "game/ui/UiDumpValues.h"

namespace railguard {

namespace {

using engine::Json;

// Where a point of the world lies on the screen, as shares from the top left;
// null behind the camera.
class ScreenProjection {
public:
    // Without an engine, a main camera or a window with a size, ok_ stays false. Axes and Screen
    // then return null, and everything filtered by OnScreen drops out of the view.
    ScreenProjection() {
        engine::Engine* engine = engine::Engine::CurrentOrNull();
        engine::Camera* camera = engine::Camera::Main();
        if (!engine || !camera) return;
        const engine::Vec2 size = engine->platform().ScreenSize();
        if (size.x <= 0.0f || size.y <= 0.0f) return;
        viewProjection_ = camera->ProjectionMatrix(size.x / size.y) * camera->ViewMatrix();
        const engine::Vec3 forward = camera->transform().forward();
        const engine::Vec3 right = camera->transform().right();
        // The camera's tilt is taken out by dropping the height and scaling back to length one, so
        // both axes lie on the ground however steeply the camera looks down.
        forward_ = Flat(forward);
        right_ = Flat(right);
        ok_ = true;
    }

    // The stick's axes on the ground: pushing up walks along `forward`.
    Json Axes() const {
        if (!ok_) return nullptr;
        return {{"right", {right_.x, right_.y}}, {"forward", {forward_.x, forward_.y}}};
    }

    // Takes a position as the dump writes it, [x, y, z], and returns [x, y]. Any other shape, such
    // as null for a missing key, gives null.
    Json Screen(const Json& position) const {
        if (!ok_ || !position.is_array() || position.size() != 3) return nullptr;
        const engine::Vec4 clip = viewProjection_ * engine::Vec4(position[0].get<float>(), position[1].get<float>(),
                                                                 position[2].get<float>(), 1.0f);
        // In a perspective view w is not positive for points level with the camera or behind it.
        // Dividing by it would mirror such points into the picture or blow up near zero.
        if (clip.w <= 1e-4f) return nullptr;
        // Turns the range -1 to 1 into 0 to 1 and flips y, so that 0 is the top: 0.5 across and
        // 0.5 up become 0.75 and 0.25.
        const float x = (clip.x / clip.w + 1.0f) * 0.5f, y = (1.0f - clip.y / clip.w) * 0.5f;
        return {std::round(x * 1e4f) / 1e4f, std::round(y * 1e4f) / 1e4f};
    }

    // On the screen, with a small margin for bodies at its edge.
    static bool OnScreen(const Json& screen) {
        // Shares from -0.05 to 1.05 still count, so a body whose middle is just past the edge is
        // kept.
        constexpr float kMargin = 0.05f;
        // Screen's null ends here, before the indexing below, which needs an array.
        if (!screen.is_array()) return false;
        const float x = screen[0].get<float>(), y = screen[1].get<float>();
        return x >= -kMargin && x <= 1.0f + kMargin && y >= -kMargin && y <= 1.0f + kMargin;
    }

private:
    // A vector pointing straight up or down has no direction on the ground and gives zero instead
    // of a division by almost nothing.
    static engine::Vec2 Flat(engine::Vec3 v) {
        const float length = std::sqrt(v.x * v.x + v.z * v.z);
        return length > 1e-5f ? engine::Vec2(v.x / length, v.z / length) : engine::Vec2(0.0f);
    }

    engine::Mat4 viewProjection_{1.0f};
    engine::Vec2 forward_{0.0f}, right_{0.0f};
    bool ok_ = false;
};

Json Position(engine::Vec3 at) { return {at.x, at.y, at.z}; }

// Null for an actor the dump does not have; for one it has, a missing value becomes null, so the
// five keys are there either way.
Json Bars(const Json& actor) {
    if (!actor.is_object()) return nullptr;
    return {{"health", JsonField(actor, "health")},
            {"maxHealth", JsonField(actor, "maxHealth")},
            {"shield", JsonField(actor, "shield")},
            {"maxShield", JsonField(actor, "maxShield")},
            {"alive", JsonField(actor, "alive")}};
}

Json Player(const Json& dump) {
    Json player = Bars(dump["player"]);
    if (player.is_null()) return nullptr;
    player["position"] = JsonField(dump["player"], "position");
    // The range comes from the loaded weapon's entry in the weapons section, not from the player's
    // own, and is null when no weapon is loaded.
    player["range"] = JsonField(JsonField(dump["weapons"], "loaded"), "range");
    return player;
}

// The two ends of the train on the ground, [[x, z], [x, z]], from its cars'
// solid boxes: what a player sees as the wall to walk round.
Json TrainEnds(const TrainStates& train) {
    std::vector<engine::Vec3> ends;
    for (const engine::BoxCollider* box : train.gameObject().GetComponentsInChildren<engine::BoxCollider>()) {
        // Triggers do not block walking, so they must not lengthen the wall.
        if (box->isTrigger) continue;
        // Each box's two ends along its longest side.
        engine::Vec3 half(0.0f);
        // Works in the box's own space: a box of size (2, 3, 10) gets half (0, 0, 5), so its ends
        // lie 5 before and behind its centre. Height is never taken as the long side, and a tie
        // goes to z.
        if (box->size.z >= box->size.x) {
            half.z = box->size.z * 0.5f;
        } else {
            half.x = box->size.x * 0.5f;
        }
        // TransformPoint carries the ends into the world, so the cars' own turns and scales are
        // counted before they are compared.
        ends.push_back(box->transform().TransformPoint(box->center - half));
        ends.push_back(box->transform().TransformPoint(box->center + half));
    }
    // A solid box adds two points, so this is the case of a train with no solid box at all.
    if (ends.size() < 2) return nullptr;
    std::size_t a = 0, b = 1;
    float far = -1.0f;
    // Compares every pair and keeps the two points furthest apart, which are the train's outer
    // ends whatever order the cars come in. The start value of -1 lets the first pair win even at
    // distance zero.
    for (std::size_t i = 0; i < ends.size(); ++i) {
        for (std::size_t j = i + 1; j < ends.size(); ++j) {
            if (const float d = glm::distance(ends[i], ends[j]); d > far) far = d, a = i, b = j;
        }
    }
    return {{ends[a].x, ends[a].z}, {ends[b].x, ends[b].z}};
}

Json Train(const Json& dump) {
    Json train = Bars(dump["train"]);
    if (train.is_null()) return nullptr;
    // Without a TrainStates object the bars are still reported, but the position and ends keys are
    // absent rather than null.
    if (const TrainStates* states = TrainStates::Existing()) {
        train["position"] = Position(states->transform().position());
        train["ends"] = TrainEnds(*states);
    }
    return train;
}

Json Zombies(const Json& dump, const ScreenProjection& projection) {
    Json zombies = Json::array();
    if (!dump["enemies"].is_array()) return zombies;
    for (const Json& enemy : dump["enemies"]) {
        // Only an explicit true counts as dead; an enemy without the key is kept.
        if (JsonField(enemy, "dead") == true) continue;
        Json screen = projection.Screen(JsonField(enemy, "position"));
        if (!ScreenProjection::OnScreen(screen)) continue;
        zombies.push_back({{"rank", JsonField(enemy, "type")},
                           {"variant", JsonField(enemy, "variant")},
                           {"behavior", JsonField(enemy, "behavior")},
                           {"health", JsonField(enemy, "health")},
                           {"maxHealth", JsonField(enemy, "maxHealth")},
                           {"position", JsonField(enemy, "position")},
                           {"screen", std::move(screen)}});
    }
    return zombies;
}

Json Hazards(const Json& dump, const ScreenProjection& projection) {
    Json hazards = Json::array();
    const Json& section = dump["hazards"];
    // Both loops below go through this, so pools and props get the same screen test and the same
    // keys.
    const auto add = [&](const Json& kind, const Json& position, const Json& state) {
        Json screen = projection.Screen(position);
        if (!ScreenProjection::OnScreen(screen)) return;
        hazards.push_back({{"kind", kind}, {"position", position}, {"state", state}, {"screen", std::move(screen)}});
    };
    // A missing list reads as null, and looping over a null JSON value runs zero times, so it
    // needs no check of its own.
    for (const Json& pool : JsonField(section, "acidPools")) {
        // A pool with no time left, or none given, no longer counts as a hazard.
        if (JsonField(pool, "secondsLeft").is_number() && JsonField(pool, "secondsLeft").get<double>() > 0.0) {
            add("Acid", JsonField(pool, "position"), "burning");
        }
    }
    for (const Json& prop : JsonField(section, "explosives")) {
        // The prop's own state is passed on, so a reader can tell one that is counting down from
        // one at rest.
        if (JsonField(prop, "state") != "destroyed") add(JsonField(prop, "type"), JsonField(prop, "position"), JsonField(prop, "state"));
    }
    return hazards;
}

// Enemy shots in flight and where they head, as a player sees them come.
Json Shots(const ScreenProjection& projection) {
    Json shots = Json::array();
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    if (!engine) return shots;
    for (const Projectile* shot : engine->scene().FindAll<Projectile>()) {
        // Leaves out shots that are released, about to be destroyed or switched off, as they can
        // still be found in the scene though they are no longer in flight.
        if (shot->released() || shot->gameObject().destroyPending() || !shot->isActiveAndEnabled()) continue;
        if (shot->isPlayerProjectile || shot->isTrapProjectile) continue;
        const engine::Vec3 at = shot->transform().position();
        Json screen = projection.Screen(Position(at));
        if (!ScreenProjection::OnScreen(screen)) continue;
        // The heading is the shot's forward direction in the world. It carries no speed.
        const engine::Vec3 heading = shot->transform().forward();
        shots.push_back({{"position", Position(at)}, {"heading", Position(heading)}, {"screen", std::move(screen)}});
    }
    return shots;
}

// The lucky room's closed chest and the armory's weapons, to walk into.
Json Pickups(const ScreenProjection& projection) {
    Json pickups = Json::array();
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    if (!engine) return pickups;
    const auto add = [&](Json kind, engine::Vec3 at) {
        Json screen = projection.Screen(Position(at));
        if (ScreenProjection::OnScreen(screen)) {
            pickups.push_back({{"kind", std::move(kind)}, {"position", Position(at)}, {"screen", std::move(screen)}});
        }
    };
    for (const PerkChest* chest : engine->scene().FindAll<PerkChest>(false)) {
        // A chest that has begun to open is left out too, so a reader is not sent to one already
        // used.
        if (chest->isActiveAndEnabled() && !chest->isOpen && !chest->isOpening) add("Chest", chest->transform().position());
    }
    for (const WeaponSelectionObject* weapon : engine->scene().FindAll<WeaponSelectionObject>(false)) {
        // Weapons are told apart from chests by kind alone: a weapon gives the name of its enum
        // value where a chest gives "Chest".
        if (weapon->isActiveAndEnabled()) add(engine::EnumName(weapon->weapon), weapon->transform().position());
    }
    return pickups;
}

// The buttons the screens show now, wherever a finger could press them.
Json Buttons() {
    Json buttons = Json::array();
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    if (!engine) return buttons;
    const engine::Vec2 window = engine->platform().ScreenSize();
    // The layouts are brought up to date before the report reads them, so the rectangles fit the
    // present screens and window size.
    engine->Get<engine::UiEventSystem>().UpdateLayouts(*engine);
    const engine::UiLayoutReport report =
        engine::ReportUiLayout(engine->scene(), window, engine::UiLayoutDetail::ButtonsOnly);
    for (const engine::UiLayoutItem& item : report.items) {
        buttons.push_back({{"path", item.path}, {"rect", WindowShares(item.rect, window)}});
    }
    return buttons;
}

Json PerkCards(const Json& dump) {
    const Json& cards = JsonField(dump["perkChoice"], "cards");
    // Null means that no cards are on offer, as opposed to an empty list.
    if (!cards.is_array()) return nullptr;
    Json shown = Json::array();
    for (const Json& card : cards) {
        // The path is put together from the card's name, so it must follow the scene's hierarchy:
        // renaming one of these parents there breaks the match with the button. The name itself
        // has to be a string.
        shown.push_back({{"path", "Overlay Canvas/Perk Selection Screen/Cards/" + JsonField(card, "name").get<std::string>()},
                         {"perk", JsonField(card, "perk")},
                         {"title", JsonField(card, "title")},
                         {"rarity", JsonField(card, "rarity")},
                         {"interactable", JsonField(card, "interactable")}});
    }
    return shown;
}

// Each shown path button with the rooms its path's markers show on the map.
Json Paths(const Json& dump) {
    const Json& paths = JsonField(dump["ui"], "paths");
    if (!paths.is_object()) return nullptr;
    const LevelManager* manager = LevelManager::Existing();
    const LevelNode* node = manager ? manager->GetCurrentNode() : nullptr;
    Json shown = Json::array();
    for (const char* side : {"Left", "Centre", "Right"}) {
        const Json& button = JsonField(paths, side);
        // A button that is hidden or has no whole-number path is no choice and is skipped.
        if (JsonField(button, "shown") != true || !JsonField(button, "path").is_number_integer()) continue;
        const int index = JsonField(button, "path").get<int>();
        Json rooms = Json::array();
        // The index comes from the dump, so both ends are checked before it is used. If it does
        // not fit the node, the option is still listed, with no rooms.
        if (node && index >= 0 && index < int(node->pathOptions.size())) {
            if (const PathData* path = node->pathOptions[std::size_t(index)].get()) {
                for (const auto& room : path->rooms) {
                    if (room) rooms.push_back(engine::EnumName(room->roomType));
                }
            }
        }
        shown.push_back({{"path", std::string("Screens Canvas/Path Selection Screen/Paths/") + side},
                         {"side", side},
                         {"rooms", std::move(rooms)}});
    }
    // The go entry is the dump's play entry under another name, passed on unchanged.
    return {{"options", std::move(shown)}, {"go", JsonField(paths, "play")}};
}

}  // namespace

Json PlayerViewSection() {
    const Json dump = engine::Automation::Dump({"gameState", "ui", "player", "train", "weapons", "enemies",
                                                "hazards", "perkChoice", "resources", "profile"});
    // With no game state there is nothing to show, and the whole section is null instead of an
    // object full of nulls.
    if (dump["gameState"].is_null()) return nullptr;
    // One projection serves the whole snapshot, so its screen positions share the same camera and
    // window size.
    const ScreenProjection projection;
    const Json& ui = dump["ui"];
    Json view = Json::object();
    view["state"] = dump["gameState"];
    view["screens"] = JsonField(ui, "screens");
    view["overlays"] = JsonField(ui, "overlays");
    view["transition"] = JsonField(ui, "transition");
    view["buttons"] = Buttons();
    view["room"] = JsonField(ui, "room");
    view["paths"] = Paths(dump);
    view["perkCards"] = PerkCards(dump);
    view["resources"] = dump["resources"];
    view["profile"] = dump["profile"].is_object() ? Json{{"level", JsonField(dump["profile"], "level")},
                                                           {"xpText", JsonField(dump["profile"], "xpText")}}
                                                     : Json(nullptr);
    view["stick"] = projection.Axes();
    view["player"] = Player(dump);
    view["train"] = Train(dump);
    view["zombies"] = Zombies(dump, projection);
    view["hazards"] = Hazards(dump, projection);
    view["pickups"] = Pickups(projection);
    view["shots"] = Shots(projection);
    return view;
}

// The dump can offer the "view" section only after this call, so it has to come before the first
// reader asks.
void RegisterPlayerView() { engine::Automation::RegisterSection("view", PlayerViewSection); }

}  // namespace railguard
