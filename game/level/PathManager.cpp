/*
 * Lays out up to three curves between a start and an end point and handles the choice of one.
 * UpdatePaths creates missing curves, switches them on or off and gives the active ones new
 * points; CreateAndApplyAllPaths also prepares the room container and refreshes the decorator
 * materials after a short wait. A selection is an index into the active paths, ordered center,
 * left, right, so the same index can mean another curve once the layout changes. SelectPath stores
 * it, raises the events and lights that path's recorded materials.
 */
#include "game/level/PathManager.h"

#include <algorithm>
#include <array>

#include "engine/core/BezierPath.h"
#include "engine/scene/GameObject.h"
#include "engine/render/MaterialInstance.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace {

// Enabled on the materials of the selected path, and disabled again where the recorded colour was
// black.
constexpr std::string_view kEmissionKeyword = "_EMISSION";
// Also recorded for materials without the emission property, which keeps the colour list as long
// as the material list.
constexpr engine::Color kOpaqueBlack{0.0f, 0.0f, 0.0f, 1.0f};

// Looks at the whole hierarchy, so a path under an inactive parent counts as inactive even if its
// own object is switched on.
bool IsActive(const engine::PathCurve* path) { return path && path->gameObject().activeInHierarchy(); }

void SetPathActive(engine::PathCurve* path, bool active) {
    if (path) path->gameObject().SetActive(active);
}

// Compares the squared distance over all four channels, which allows a difference of about
// 0.00001. Alpha has to be 1, so a fully transparent black does not match.
bool IsOpaqueBlack(const engine::Color& c) {
    const float a = c.a - 1.0f;
    return c.r * c.r + c.g * c.g + c.b * c.b + a * a < 1e-10f;
}

// Alpha is scaled along with the colour: (1, 0.5, 0, 1) times 2 gives (2, 1, 0, 2).
engine::Color Scaled(const engine::Color& c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a * factor};
}

}  // namespace

// Looks the material up on each call instead of keeping a pointer, so a lost renderer or a
// shortened material list gives null.
engine::MaterialInstance* PathManager::MaterialSlot::get() const {
    engine::MeshRenderer* owner = renderer.get();
    if (!owner) return nullptr;
    auto& materials = owner->materials();
    return index < materials.size() ? &materials[index] : nullptr;
}

// ---- queries ----------------------------------------------------------------

std::vector<engine::PathCurve*> PathManager::GetActivePaths() const {
    std::vector<engine::PathCurve*> active;
    // This order defines the selection index: with only left and right active, 0 is left and 1 is
    // right.
    for (engine::PathCurve* path : {centerPath.get(), leftPath.get(), rightPath.get()}) {
        if (IsActive(path)) active.push_back(path);
    }
    return active;
}

bool PathManager::HasActivePaths() const { return !GetActivePaths().empty(); }

// An index kept from a wider layout counts as no selection, such as 2 when two paths are active.
bool PathManager::HasSelectedPath() const {
    return selectedPathIndex >= 0 && selectedPathIndex < static_cast<int>(GetActivePaths().size());
}

bool PathManager::HasCenterPath() const { return IsActive(centerPath.get()); }
bool PathManager::HasLeftPath() const { return IsActive(leftPath.get()); }
bool PathManager::HasRightPath() const { return IsActive(rightPath.get()); }

engine::PathCurve* PathManager::GetPathByIndex(int index) const {
    const auto active = GetActivePaths();
    if (index < 0 || index >= static_cast<int>(active.size())) return nullptr;
    return active[static_cast<std::size_t>(index)];
}

engine::PathCurve* PathManager::GetSelectedPath() const { return GetPathByIndex(selectedPathIndex); }

// The words are tried in the order given and the first one found wins: "Center Path" gives
// "Center". A name with none of them comes back whole.
std::string PathManager::GetPathDisplayName(const engine::PathCurve* path) {
    if (!path) return "Unknown";
    const std::string& name = path->gameObject().name();
    for (const char* word : {"Center", "Left", "Right"}) {
        if (name.find(word) != std::string::npos) return word;
    }
    return name;
}

// A null path, or one named otherwise, falls back to the uniform count.
int PathManager::GetRoomCountForPath(const engine::PathCurve* path) const {
    if (!useIndividualRoomCounts) return numberOfRooms;
    const std::string name = GetPathDisplayName(path);
    if (name == "Center") return centerPathRooms;
    if (name == "Left") return leftPathRooms;
    if (name == "Right") return rightPathRooms;
    return numberOfRooms;
}

std::string PathManager::RoomConfiguration() const {
    if (useIndividualRoomCounts) {
        return "Individual Rooms | Center: " + std::to_string(centerPathRooms) +
               " | Left: " + std::to_string(leftPathRooms) + " | Right: " + std::to_string(rightPathRooms);
    }
    const bool several = numberOfRooms > 1;
    // Follows PathPoints: 4 rooms make 6 points with start and end, while 0 or 1 room makes 3.
    const std::string points = std::to_string(several ? numberOfRooms + 2 : 3);
    const std::string layout = several ? std::to_string(numberOfRooms) + " room points" : "1 middle point";
    return "Uniform Rooms: " + std::to_string(numberOfRooms) + " | Total Points: " + points + " | Layout: Start + " +
           layout + " + End";
}

std::string PathManager::PathSelectionInfo() const {
    const auto active = GetActivePaths();
    if (active.empty()) return "No active paths";
    std::string info = "Active Paths: " + std::to_string(active.size());
    // An index that no longer fits the active paths gives null here and is reported as no
    // selection.
    if (const engine::PathCurve* selected = GetSelectedPath()) {
        info += " | Selected: " + selected->gameObject().name();
    } else {
        info += " | No path selected";
    }
    return info;
}

// ---- layout -----------------------------------------------------------------

bool PathManager::IsMiddleRoom(int i, int n) {
    // Rooms are counted from 1, so with 3 rooms the middle one is 2.
    switch (n) {
        case 3: return i == 2;
        case 4: return i == 2 || i == 3;
        case 5: return i >= 2 && i <= 4;
        default: break;
    }
    if (n < 6) return false;
    // The half rounds down, so 6 and 7 rooms both give rooms 2 to 4, and 8 gives 3 to 5.
    const int half = n / 2;
    return i >= half - 1 && i <= half + 1;
}

// A side of -1 shifts the points left and 1 shifts them right; 0 cancels the separations, so the
// center path runs straight from start to end.
std::vector<engine::Vec3> PathManager::PathPoints(int side, int rooms) const {
    const engine::Vec3 sideways = engine::kRight * static_cast<float>(side);
    std::vector<engine::Vec3> points;
    points.push_back(startPoint + sideways * startEndSeparation);
    // Zero rooms are treated like one: a single middle point, three points in all.
    if (rooms < 2) {
        points.push_back((startPoint + endPoint) * 0.5f + sideways * middleSeparation);
    } else {
        for (int i = 1; i <= rooms; ++i) {
            // Dividing by rooms + 1 keeps the room points off both ends: 3 rooms fall at 0.25, 0.5
            // and 0.75.
            const float t = std::clamp(static_cast<float>(i) / static_cast<float>(rooms + 1), 0.0f, 1.0f);
            float separation = middleSeparation;
            // Bows the side paths out further around their middle: with 3 rooms only the second
            // gets the boost, with 2 neither does.
            if (rooms != 2 && IsMiddleRoom(i, rooms)) separation += centerRoomBoost;
            points.push_back(startPoint + (endPoint - startPoint) * t + sideways * separation);
        }
    }
    points.push_back(endPoint + sideways * startEndSeparation);
    return points;
}

// Fills empty slots only, so assigned curves are kept. The names given here must hold the words
// that GetPathDisplayName looks for, since room counts are matched through them.
void PathManager::CreateMissingPaths() {
    const std::array<std::pair<engine::Ref<engine::PathCurve>*, const char*>, 3> slots = {
        {{&centerPath, "Center Path"}, {&leftPath, "Left Path"}, {&rightPath, "Right Path"}}};
    for (const auto& [slot, name] : slots) {
        if (*slot) continue;
        engine::GameObject& object = gameObject().scene().CreateObject(name, &transform());
        auto& curve = object.AddComponent<engine::PathCurve>();
        curve.InitializeEditorData();
        *slot = curve;
    }
}

void PathManager::ConfigurePaths() {
    for (engine::PathCurve* path : {centerPath.get(), leftPath.get(), rightPath.get()}) {
        if (!path || path->bezierPath().NumPoints() == 0) continue;
        // Changes a copy and hands it back through SetBezierPath.
        engine::BezierPath bezier = path->bezierPath();
        bezier.SetSpace(engine::PathSpace::XZ);
        bezier.SetControlMode(engine::ControlMode::Automatic);
        bezier.SetClosed(false);
        path->SetBezierPath(std::move(bezier));
    }

    engine::PathCurve* center = centerPath.get();
    engine::PathCurve* left = leftPath.get();
    engine::PathCurve* right = rightPath.get();
    const bool two = numberOfPaths == PathCount::TwoPaths;
    bool useCenter = false;
    bool useLeft = false;
    bool useRight = false;
    if (numberOfPaths == PathCount::OnePath) {
        useCenter = true;
    } else if (two && twoPathMode == TwoPathMode::LeftAndRight) {
        useLeft = useRight = true;
    } else if (two && twoPathMode == TwoPathMode::CenterAndLeft) {
        useCenter = useLeft = true;
    } else if (two && twoPathMode == TwoPathMode::CenterAndRight) {
        useCenter = useRight = true;
    } else if (numberOfPaths == PathCount::ThreePaths) {
        useCenter = useLeft = useRight = true;
    } else {
        // A combination that matches no layout keeps the present on/off states and points.
        return;
    }
    // Unused paths are switched off rather than destroyed, so a later layout can take them up
    // again.
    SetPathActive(center, useCenter);
    SetPathActive(left, useLeft);
    SetPathActive(right, useRight);
    if (useCenter) ApplyPoints(center, 0, RoomsFor(centerPathRooms));
    if (useLeft) ApplyPoints(left, -1, RoomsFor(leftPathRooms));
    if (useRight) ApplyPoints(right, 1, RoomsFor(rightPathRooms));
}

void PathManager::ApplyPoints(engine::PathCurve* path, int side, int rooms) {
    if (!path) return;
    const std::vector<engine::Vec3> points = PathPoints(side, rooms);
    // PathPoints returns at least three points, so this matters only if that function changes.
    if (points.size() < 2) return;
    path->InitializeEditorData();
    engine::BezierPath bezier(points, false, engine::PathSpace::XZ);
    bezier.SetControlMode(engine::ControlMode::Automatic);
    path->SetBezierPath(std::move(bezier));
}

// Rebuilds at once, so the paths exist when this returns; NodeConfigurator fetches them right
// after the call.
void PathManager::SetNumberOfPaths(PathCount count) {
    numberOfPaths = count;
    UpdatePaths();
}

// With one or three paths the mode is only stored, and takes effect at the next two-path layout.
void PathManager::SetTwoPathMode(TwoPathMode mode) {
    twoPathMode = mode;
    if (numberOfPaths == PathCount::TwoPaths) UpdatePaths();
}

// Goes further than SetNumberOfPaths, as it also prepares the rooms and schedules the material
// refresh.
void PathManager::SetOnePath() {
    numberOfPaths = PathCount::OnePath;
    CreateAndApplyAllPaths();
}

void PathManager::SetTwoPaths() {
    numberOfPaths = PathCount::TwoPaths;
    CreateAndApplyAllPaths();
}

void PathManager::SetThreePaths() {
    numberOfPaths = PathCount::ThreePaths;
    CreateAndApplyAllPaths();
}

// Creation comes first because ConfigurePaths passes over empty slots.
void PathManager::UpdatePaths() {
    CreateMissingPaths();
    ConfigurePaths();
}

// A further call during the wait replaces the pending routine, so a burst of calls ends in one
// refresh.
void PathManager::CreateAndApplyAllPaths() {
    UpdatePaths();
    if (instantiateRoomTemplates) InstantiateRoomPoints();
    // The decorators lay their pieces along the new curves at the end of the frame.
    StopRoutine(collectRoutine_);
    collectRoutine_ = StartRoutine(CollectMaterialsLater());
}

engine::Routine PathManager::CollectMaterialsLater() {
    co_await engine::WaitForSeconds(0.1f);
    UpdatePathDecoratorMaterials();
}

// Curves come first, so that decorators are looked up on paths that exist.
void PathManager::Start() {
    UpdatePaths();
    InitializePathDecorators();
}

// ---- rooms ------------------------------------------------------------------

void PathManager::InstantiateRoomPoints() {
    // Without a room template nothing below runs, the clearing included.
    if (!roomTemplate) return;
    if (clearExistingRooms) ClearExistingRooms();
    if (!roomParent) {
        engine::Scene& scene = gameObject().scene();
        // The name is searched for in the whole scene, so an existing container is reused before a
        // new one is made.
        engine::GameObject* container = scene.Find("Room Container");
        if (!container) container = &scene.CreateObject("Room Container", &transform());
        roomContainer_ = container;
    } else {
        roomContainer_ = roomParent;
    }
    if (!instantiateStartEndRooms) return;
    const auto active = GetActivePaths();
    if (active.empty()) return;
    const engine::PathCurve& first = *active.front();
    const int anchors = first.bezierPath().NumAnchorPoints();
    if (anchors == 0) return;
    const engine::Vec3 start = first.WorldControlPoint(0);
    // Anchors are every third control point on a cubic curve, so with 3 anchors the last one is
    // control point 6.
    const engine::Vec3 end = first.WorldControlPoint(3 * (anchors - 1));
    // The first active path may be a side path shifted by startEndSeparation, so x comes from the
    // shared point and only y and z from the curve.
    correctedStart_ = {startPoint.x, start.y, start.z};
    correctedEnd_ = {endPoint.x, end.y, end.z};
}

// Empties an assigned room parent completely, including children this manager did not make, so
// nothing else should be kept under it.
void PathManager::ClearExistingRooms() {
    for (const auto& room : trackedRooms_) {
        if (engine::GameObject* object = room.get()) engine::Destroy(*object);
    }
    trackedRooms_.clear();
    if (engine::GameObject* parent = roomParent.get()) {
        // A copy of the list, so destroying children cannot disturb the loop.
        const std::vector<engine::Transform*> children = parent->transform().children();
        for (engine::Transform* child : children) engine::Destroy(child->gameObject());
    }
}

// ---- glow -------------------------------------------------------------------

void PathManager::InitializePathDecorators() {
    // Starting from empty lists keeps a repeated run from recording a material twice. No path
    // should be lit at this point, because the colours read below are the ones
    // HighlightSelectedPath restores.
    decorators_.clear();
    centerGlow_ = {};
    leftGlow_ = {};
    rightGlow_ = {};
    for (engine::PathCurve* path : {centerPath.get(), leftPath.get(), rightPath.get()}) {
        if (!path) continue;
        engine::PathDecorator* decorator = path->GetComponent<engine::PathDecorator>();
        if (!decorator) continue;
        decorators_.emplace_back(decorator);
        const engine::GameObject* holder = decorator->Holder();
        if (!holder) continue;
        // The path came from one of the three slots and is not null, so GlowOf finds a match.
        PathGlow& glow = *GlowOf(path);
        for (engine::MeshRenderer* renderer : holder->GetComponentsInChildren<engine::MeshRenderer>()) {
            auto& materials = renderer->materials();
            for (std::size_t i = 0; i < materials.size(); ++i) {
                const engine::MaterialInstance& material = materials[i];
                // Both lists grow together, so one index serves a material and its first colour.
                glow.materials.push_back({renderer, i});
                glow.colors.push_back(material.HasProperty(emissionProperty) ? material.GetColor(emissionProperty)
                                                                             : kOpaqueBlack);
            }
        }
    }
}

// Restores the recorded colours on all three paths before lighting the selected one, so the path
// chosen earlier goes dark again.
void PathManager::HighlightSelectedPath() {
    if (!enablePathEmission) return;
    for (const PathGlow* glow : {&centerGlow_, &leftGlow_, &rightGlow_}) {
        const std::size_t count = std::min(glow->materials.size(), glow->colors.size());
        for (std::size_t i = 0; i < count; ++i) {
            engine::MaterialInstance* material = glow->materials[i].get();
            if (!material || !material->HasProperty(emissionProperty)) continue;
            material->SetColor(emissionProperty, glow->colors[i]);
            // A material that had a glow of its own keeps the keyword on.
            if (IsOpaqueBlack(glow->colors[i])) material->DisableKeyword(kEmissionKeyword);
        }
    }
    const PathGlow* selected = GlowOf(GetSelectedPath());
    // With no valid selection the restoring above is all that happens.
    if (!selected) return;
    const engine::Color glowColor = Scaled(emissionColor, emissionIntensity);
    for (const MaterialSlot& slot : selected->materials) {
        engine::MaterialInstance* material = slot.get();
        if (!material || !material->HasProperty(emissionProperty)) continue;
        material->SetColor(emissionProperty, glowColor);
        material->EnableKeyword(kEmissionKeyword);
    }
}

PathManager::PathGlow* PathManager::GlowOf(const engine::PathCurve* path) {
    // Needed before the comparisons, as a null path would otherwise match an empty slot.
    if (!path) return nullptr;
    if (path == centerPath.get()) return &centerGlow_;
    if (path == leftPath.get()) return &leftGlow_;
    if (path == rightPath.get()) return &rightGlow_;
    return nullptr;
}

// ---- selection --------------------------------------------------------------

void PathManager::SelectPath(int index) {
    // An index outside the active paths leaves the old selection in place and raises no event.
    engine::PathCurve* path = GetPathByIndex(index);
    if (!path) return;
    // Stored before the events, so a handler that asks for the selected path gets the new one.
    selectedPathIndex = index;
    OnPathSelected.Raise(index);
    OnPathChanged.Raise(path);
    HighlightSelectedPath();
}

// Takes the three exact words only, not whole object names such as "Left Path".
engine::Ref<engine::PathCurve>* PathManager::PathSlot(std::string_view name) {
    if (name == "Center") return &centerPath;
    if (name == "Left") return &leftPath;
    if (name == "Right") return &rightPath;
    return nullptr;
}

// Turns a name into an index among the active paths: "Right" is 2 with three paths but 1 with left
// and right. An inactive path is not selected.
void PathManager::SelectPathByType(std::string_view name) {
    const engine::Ref<engine::PathCurve>* slot = PathSlot(name);
    if (!slot || !IsActive(slot->get())) return;
    const auto active = GetActivePaths();
    const auto found = std::find(active.begin(), active.end(), slot->get());
    if (found != active.end()) SelectPath(static_cast<int>(found - active.begin()));
}

// ---- extensions -------------------------------------------------------------

namespace PathManagerExtensions {

namespace {
// Holds counts within 0 to 10, so 14 becomes 10 and -2 becomes 0.
int ClampRooms(int count) { return std::clamp(count, 0, 10); }
}  // namespace

void SetUseIndividualRoomCounts(PathManager& manager, bool value) { manager.SetUseIndividualRoomCounts(value); }
void SetCenterPathRooms(PathManager& manager, int count) { manager.SetCenterPathRooms(ClampRooms(count)); }
void SetLeftPathRooms(PathManager& manager, int count) { manager.SetLeftPathRooms(ClampRooms(count)); }
void SetRightPathRooms(PathManager& manager, int count) { manager.SetRightPathRooms(ClampRooms(count)); }

}  // namespace PathManagerExtensions
