#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/spline/PathCurve.h"
#include "engine/spline/PathDecorator.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"

namespace engine {
class MaterialInstance;
class MeshRenderer;
}  // namespace engine

// The up to three path curves of a node (center, left, right): how many are
// shown, how their points fan out between the node's start and end point
// around the rooms, and the glow of the selected path's track pieces.
// Path indices are indices into GetActivePaths().
class PathManager : public engine::Component {
public:
    enum class PathCount { OnePath = 1, TwoPaths = 2, ThreePaths = 3 };
    enum class TwoPathMode { LeftAndRight = 0, CenterAndLeft = 1, CenterAndRight = 2 };

    PathCount numberOfPaths = PathCount::OnePath;
    TwoPathMode twoPathMode = TwoPathMode::LeftAndRight;
    bool useIndividualRoomCounts = false;
    int numberOfRooms = 1;  // 0..10
    int centerPathRooms = 1;
    int leftPathRooms = 1;
    int rightPathRooms = 1;
    bool showRoomInfo = true;
    engine::Vec3 startPoint{0.0f, 0.0f, -14.0f};
    engine::Vec3 endPoint{0.0f, 0.0f, 23.0f};
    float startEndSeparation = 0.8f;
    float middleSeparation = 5.5f;
    float centerRoomBoost = 0.5f;
    engine::TemplateRef roomTemplate;
    bool instantiateRoomTemplates = true;
    bool clearExistingRooms = true;
    engine::Ref<engine::GameObject> roomParent;
    bool instantiateStartEndRooms = true;
    engine::TemplateRef emptyRoomTemplate;
    engine::Ref<engine::PathCurve> centerPath;
    engine::Ref<engine::PathCurve> leftPath;
    engine::Ref<engine::PathCurve> rightPath;
    int selectedPathIndex = -1;
    bool enablePathEmission = true;
    engine::Color emissionColor{255.0f / 255.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    float emissionIntensity = 0.5f;  // 0..2
    std::string emissionProperty = "_EmissionColor";

    // Raised with the index among the active paths, and with the path itself.
    engine::Event<int> OnPathSelected;
    engine::Event<engine::PathCurve*> OnPathChanged;

    std::vector<engine::PathCurve*> GetActivePaths() const;
    bool HasActivePaths() const;
    bool HasSelectedPath() const;
    bool HasCenterPath() const;
    bool HasLeftPath() const;
    bool HasRightPath() const;
    engine::PathCurve* GetCenterPath() const { return centerPath.get(); }
    engine::PathCurve* GetLeftPath() const { return leftPath.get(); }
    engine::PathCurve* GetRightPath() const { return rightPath.get(); }
    engine::PathCurve* GetPathByIndex(int index) const;
    engine::PathCurve* GetSelectedPath() const;
    int GetSelectedPathIndex() const { return selectedPathIndex; }

    // The corrected start and end points, in world space.
    engine::Vec3 StartPoint() const { return correctedStart_; }
    engine::Vec3 EndPoint() const { return correctedEnd_; }

    void SetNumberOfPaths(PathCount count);
    void SetTwoPathMode(TwoPathMode mode);
    void SetOnePath();
    void SetTwoPaths();
    void SetThreePaths();
    void UpdatePaths();
    void SetUseIndividualRoomCounts(bool value) { useIndividualRoomCounts = value; }
    void SetCenterPathRooms(int count) { centerPathRooms = count; }
    void SetLeftPathRooms(int count) { leftPathRooms = count; }
    void SetRightPathRooms(int count) { rightPathRooms = count; }
    void CreateAndApplyAllPaths();

    void SelectPath(int index);
    void SelectCenterPath() { SelectPathByType("Center"); }
    void SelectLeftPath() { SelectPathByType("Left"); }
    void SelectRightPath() { SelectPathByType("Right"); }
    void SelectPathByType(std::string_view name);
    void ClearSelection() { selectedPathIndex = -1; }

    void UpdatePathDecoratorMaterials() { InitializePathDecorators(); }
    void RefreshPathMaterials() { InitializePathDecorators(); }

    // "Center", "Left" or "Right" when the path's object name holds the word,
    // else its name; "Unknown" for none.
    static std::string GetPathDisplayName(const engine::PathCurve* path);
    int GetRoomCountForPath(const engine::PathCurve* path) const;
    std::string RoomConfiguration() const;
    std::string PathSelectionInfo() const;

    // The points a path gets for side offset `side` (-1 left, 0 center, +1
    // right) and `rooms` rooms, in the node's local space.
    std::vector<engine::Vec3> PathPoints(int side, int rooms) const;
    // Whether room i (from 1) of a row of n is one of its middle rooms.
    static bool IsMiddleRoom(int i, int n);

protected:
    void Start() override;

private:
    // A material of a renderer under a decorator's holder; empty once the
    // renderer is gone (the decorator lays its pieces again on every change).
    struct MaterialSlot {
        engine::Ref<engine::MeshRenderer> renderer;
        std::size_t index = 0;
        engine::MaterialInstance* get() const;
    };
    struct PathGlow {
        std::vector<MaterialSlot> materials;
        std::vector<engine::Color> colors;  // the glow colour each had when collected
    };

    void CreateMissingPaths();
    void ConfigurePaths();
    void ApplyPoints(engine::PathCurve* path, int side, int rooms);
    int RoomsFor(int pathRooms) const { return useIndividualRoomCounts ? pathRooms : numberOfRooms; }
    void InstantiateRoomPoints();
    void ClearExistingRooms();
    void InitializePathDecorators();
    void HighlightSelectedPath();
    engine::Ref<engine::PathCurve>* PathSlot(std::string_view name);
    PathGlow* GlowOf(const engine::PathCurve* path);
    engine::Routine CollectMaterialsLater();

    engine::Vec3 correctedStart_{0.0f};
    engine::Vec3 correctedEnd_{0.0f};
    std::vector<engine::Ref<engine::PathDecorator>> decorators_;
    PathGlow centerGlow_, leftGlow_, rightGlow_;
    std::vector<engine::Ref<engine::GameObject>> trackedRooms_;
    engine::Ref<engine::GameObject> roomContainer_;  // parent for room containers
    engine::RoutineHandle collectRoutine_;
};
ENGINE_ENUM(PathManager::PathCount, OnePath, TwoPaths, ThreePaths)
ENGINE_ENUM(PathManager::TwoPathMode, LeftAndRight, CenterAndLeft, CenterAndRight)
ENGINE_COMPONENT(PathManager, numberOfPaths, twoPathMode, useIndividualRoomCounts, numberOfRooms, centerPathRooms,
                 leftPathRooms, rightPathRooms, showRoomInfo, startPoint, endPoint, startEndSeparation,
                 middleSeparation, centerRoomBoost, roomTemplate, instantiateRoomTemplates, clearExistingRooms,
                 roomParent, instantiateStartEndRooms, emptyRoomTemplate, centerPath, leftPath, rightPath,
                 selectedPathIndex, enablePathEmission, emissionColor, emissionIntensity, emissionProperty)

// The room-count settings of a path builder as static operations; counts are clamped to 0..10.
namespace PathManagerExtensions {
void SetUseIndividualRoomCounts(PathManager& manager, bool value);
void SetCenterPathRooms(PathManager& manager, int count);
void SetLeftPathRooms(PathManager& manager, int count);
void SetRightPathRooms(PathManager& manager, int count);
}  // namespace PathManagerExtensions
