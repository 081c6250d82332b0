#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PathSpace { XYZ, XZ };
enum class ControlMode { Automatic, Free };

// A cubic Bézier spline through anchors. Control points are stored in one
// list: anchor k is point 3k, with its handles at 3k - 1 and 3k + 1 (an open
// path has no handle before its first anchor or after its last). In the XZ
// space every point lies in the horizontal plane (y = 0). In automatic mode
// the handles are worked out from the anchors so the curve runs smoothly
// through them.
class BezierPath {
public:
    BezierPath() = default;
    // Through `anchors` (at least two; fewer give an empty path).
    BezierPath(std::span<const Vec3> anchors, bool closed = false, PathSpace space = PathSpace::XYZ);

    int NumPoints() const { return static_cast<int>(points_.size()); }
    int NumAnchorPoints() const;
    int NumSegments() const;
    Vec3 GetPoint(int index) const;
    const std::vector<Vec3>& points() const { return points_; }

    bool isClosed() const { return closed_; }
    PathSpace space() const { return space_; }
    ControlMode controlMode() const { return mode_; }
    void SetClosed(bool closed);
    void SetSpace(PathSpace space);
    void SetControlMode(ControlMode mode);
    // Moves an anchor; in automatic mode the handles follow.
    void MovePoint(int index, Vec3 position);

    // The four points of a segment, and a point on it at t in [0, 1].
    std::array<Vec3, 4> SegmentPoints(int segment) const;
    static Vec3 Evaluate(const std::array<Vec3, 4>& p, float t);
    static Vec3 Derivative(const std::array<Vec3, 4>& p, float t);

    // Changes so far; a path that changed has a higher number.
    unsigned version() const { return version_; }

private:
    int LoopIndex(int index) const;
    Vec3 InSpace(Vec3 point) const;
    void AutoSetAllControlPoints();

    std::vector<Vec3> points_;
    bool closed_ = false;
    PathSpace space_ = PathSpace::XYZ;
    ControlMode mode_ = ControlMode::Automatic;
    unsigned version_ = 0;
};

// A Bézier path sampled into points at a fixed spacing, with the arc length
// of each, in the path's own (local) space. Time t runs from 0 at the start to
// 1 at the end, in proportion to the length travelled.
class VertexPath {
public:
    VertexPath() = default;
    explicit VertexPath(const BezierPath& path, float spacing = 0.1f);

    bool empty() const { return points_.size() < 2; }
    float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    const std::vector<Vec3>& points() const { return points_; }

    // Times outside [0, 1] stop at the ends (an open path) or wrap (a closed one).
    Vec3 PointAtTime(float t) const;
    Vec3 DirectionAtTime(float t) const;  // unit tangent
    Vec3 PointAtDistance(float distance) const;
    Vec3 DirectionAtDistance(float distance) const;
    // The time of the point of the path closest to `point`.
    float ClosestTimeTo(Vec3 point) const;

private:
    struct Place {
        std::size_t index;
        float blend;
    };
    Place Locate(float t) const;
    float Clamp(float t) const;

    std::vector<Vec3> points_;
    std::vector<Vec3> tangents_;
    std::vector<float> lengths_;  // along the path up to each point
    bool closed_ = false;
};

}  // namespace engine
