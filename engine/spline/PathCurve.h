#pragma once

#include <vector>

#include "engine/core/BezierPath.h"
#include "engine/scene/Component.h"
#include "engine/core/Event.h"
#include "engine/scene/Reflect.h"

namespace engine {

ENGINE_ENUM(PathSpace, XYZ, XZ)

// A Bézier path on a scene object, in the object's local space, with its
// sampled vertex path. Content gives the anchors; code may set a whole path.
// Queries take and give world space.
class PathCurve : public Component {
public:
    std::vector<Vec3> anchors;  // local; at least two make a path
    bool closed = false;
    PathSpace space = PathSpace::XZ;
    float spacing = 0.1f;  // of the vertex path's points

    const BezierPath& bezierPath() const { return bezier_; }
    void SetBezierPath(BezierPath path);
    // A fresh default path: two anchors a short way apart along +Z.
    void InitializeEditorData();

    const VertexPath& path() const;
    float length() const { return path().length(); }
    // Times outside [0, 1] stop at the ends.
    Vec3 PointAtTime(float t) const;
    Vec3 DirectionAtTime(float t) const;
    float ClosestTimeTo(Vec3 worldPoint) const;
    // Control point `index` (anchor k is 3k) in world space.
    Vec3 WorldControlPoint(int index) const;

    // Raised whenever the path is replaced.
    Event<> OnPathChanged;

protected:
    void Awake() override;

private:
    BezierPath bezier_;
    mutable VertexPath sampled_;
    mutable unsigned sampledVersion_ = ~0u;
};
ENGINE_COMPONENT(PathCurve, anchors, closed, space, spacing)

}  // namespace engine
