/*
 * Holds a path in local space and answers queries in world space by converting through the
 * object's transform. The sampled path is rebuilt lazily, when the version it was made from
 * differs from the current path's.
 */
#include "engine/spline/PathCurve.h"

#include "engine/scene/Transform.h"

namespace engine {

// Builds from the anchors unless a path was already set, which is then kept.
void PathCurve::Awake() {
    if (anchors.size() >= 2 && bezier_.NumPoints() == 0) SetBezierPath(BezierPath(anchors, closed, space));
}

void PathCurve::SetBezierPath(BezierPath path) {
    bezier_ = std::move(path);
    // Forces a resample even if the new path's version equals the old one's. Done before the
    // event, so listeners that query the curve get the new path.
    sampledVersion_ = ~0u;
    OnPathChanged.Raise();
}

void PathCurve::InitializeEditorData() {
    const Vec3 defaults[] = {Vec3{0.0f, 0.0f, 0.0f}, Vec3{0.0f, 0.0f, 4.0f}};
    SetBezierPath(BezierPath(defaults, false, space));
}

const VertexPath& PathCurve::path() const {
    if (sampledVersion_ != bezier_.version()) {
        sampled_ = VertexPath(bezier_, spacing);
        sampledVersion_ = bezier_.version();
    }
    return sampled_;
}

Vec3 PathCurve::PointAtTime(float t) const { return transform().TransformPoint(path().PointAtTime(t)); }

Vec3 PathCurve::DirectionAtTime(float t) const { return transform().TransformDirection(path().DirectionAtTime(t)); }

float PathCurve::ClosestTimeTo(Vec3 worldPoint) const {
    return path().ClosestTimeTo(transform().InverseTransformPoint(worldPoint));
}

Vec3 PathCurve::WorldControlPoint(int index) const { return transform().TransformPoint(bezier_.GetPoint(index)); }

}  // namespace engine
