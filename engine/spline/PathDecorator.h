#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"

namespace engine {

class GameObject;
class PathCurve;

// Lays copies of a template (track pieces, fence posts ...) along the path
// curve on its object, under a holder object, and lays them again whenever
// the path changes (at the end of that frame's updates).
class PathDecorator : public Component {
public:
    TemplateRef pieceTemplate;
    float spacing = 1.0f;     // between two pieces, along the path
    Vec3 pieceOffset{0.0f};   // in each piece's own frame
    bool alignToPath = true;  // pieces face along the path
    Ref<GameObject> holder;   // made as a child "Holder" when empty

    GameObject* Holder() const { return holder.get(); }
    // Lays the pieces again now.
    void Rebuild();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void MarkDirty() { dirty_ = true; }
    PathCurve* Curve() const;

    Ref<PathCurve> curve_;
    bool dirty_ = true;
};
ENGINE_COMPONENT(PathDecorator, pieceTemplate, spacing, pieceOffset, alignToPath, holder)

}  // namespace engine
