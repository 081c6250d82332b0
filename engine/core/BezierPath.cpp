/*
 * Builds a smooth cubic spline through anchors and turns it into evenly spaced points that can be
 * looked up by time or distance. BezierPath lays anchors and handles out in one list, and its
 * setters end by recomputing the handles and raising the version. VertexPath reads the segments
 * once, in its constructor, and does not follow later changes to the path. Its lookups go through
 * Locate, which finds a distance in the table of running lengths and gives a pair of neighbouring
 * points and a blend between them.
 */
#include "engine/core/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// How far an automatic handle reaches, as a share of the distance to the neighbouring anchor.
constexpr float kAutoHandleShare = 0.5f;

// A vector too short to have a direction gives zero instead of a division by almost nothing, so
// coinciding anchors yield handles on the anchor and not NaN.
Vec3 SafeNormalize(Vec3 v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : Vec3{0.0f};
}

}  // namespace

BezierPath::BezierPath(std::span<const Vec3> anchors, bool closed, PathSpace space) : closed_(closed), space_(space) {
    if (anchors.size() < 2) return;
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        if (i > 0) {
            // Placeholders for the two handles between neighbouring anchors; they keep anchor k at
            // index 3k until the handles are worked out.
            points_.push_back(Vec3{0.0f});
            points_.push_back(Vec3{0.0f});
        }
        points_.push_back(InSpace(anchors[i]));
    }
    if (closed_) {
        points_.push_back(Vec3{0.0f});
        points_.push_back(Vec3{0.0f});
    }
    AutoSetAllControlPoints();
}

int BezierPath::NumAnchorPoints() const {
    if (points_.empty()) return 0;
    // Three anchors make 7 points when open, (7 + 2) / 3 = 3, and 9 when closed, 9 / 3 = 3.
    return closed_ ? NumPoints() / 3 : (NumPoints() + 2) / 3;
}

// The division rounds down on purpose: 7 points of an open path give 2 segments, 9 of a closed one
// give 3.
int BezierPath::NumSegments() const { return NumPoints() / 3; }

Vec3 BezierPath::GetPoint(int index) const {
    if (index < 0 || index >= NumPoints()) return Vec3{0.0f};
    return points_[static_cast<std::size_t>(index)];
}

// The second modulo handles negative indices: with 9 points, -1 becomes 8, the handle before the
// first anchor. The path must not be empty, as that would divide by zero.
int BezierPath::LoopIndex(int index) const { return (index % NumPoints() + NumPoints()) % NumPoints(); }

Vec3 BezierPath::InSpace(Vec3 point) const {
    if (space_ == PathSpace::XZ) point.y = 0.0f;
    return point;
}

void BezierPath::SetClosed(bool closed) {
    if (closed == closed_ || points_.empty()) {
        closed_ = closed;
        return;
    }
    closed_ = closed;
    if (closed_) {
        points_.push_back(Vec3{0.0f});
        points_.push_back(Vec3{0.0f});
    } else {
        // The last two points are the handles of the closing segment, which an open path does not
        // have.
        points_.resize(points_.size() - 2);
    }
    AutoSetAllControlPoints();
}

void BezierPath::SetSpace(PathSpace space) {
    space_ = space;
    for (Vec3& point : points_) point = InSpace(point);
    AutoSetAllControlPoints();
}

void BezierPath::SetControlMode(ControlMode mode) {
    mode_ = mode;
    AutoSetAllControlPoints();
}

void BezierPath::MovePoint(int index, Vec3 position) {
    if (index < 0 || index >= NumPoints()) return;
    if (mode_ == ControlMode::Automatic && index % 3 != 0) return;  // handles follow the anchors
    points_[static_cast<std::size_t>(index)] = InSpace(position);
    AutoSetAllControlPoints();
}

void BezierPath::AutoSetAllControlPoints() {
    // Counted before the early return, so edits in Free mode raise the version too.
    ++version_;
    if (mode_ != ControlMode::Automatic || points_.empty()) return;
    const int anchors = NumAnchorPoints();
    for (int a = 0; a < anchors; ++a) {
        const int i = a * 3;
        const bool hasPrevious = closed_ || a > 0;
        const bool hasNext = closed_ || a < anchors - 1;
        const Vec3 anchor = points_[static_cast<std::size_t>(i)];
        const Vec3 previous = hasPrevious ? points_[static_cast<std::size_t>(LoopIndex(i - 3))] : anchor;
        const Vec3 next = hasNext ? points_[static_cast<std::size_t>(LoopIndex(i + 3))] : anchor;
        // The tangent bisects the directions to the two neighbours.
        const Vec3 direction = SafeNormalize(SafeNormalize(next - anchor) - SafeNormalize(previous - anchor));
        if (hasPrevious) {
            // For anchors (0,0,0), (2,0,0), (2,0,2) the middle direction is (1,0,1) normalized,
            // and both its handles lie 2 * 0.5 = 1 away, on opposite sides.
            points_[static_cast<std::size_t>(LoopIndex(i - 1))] =
                anchor - direction * glm::length(previous - anchor) * kAutoHandleShare;
        }
        if (hasNext) {
            points_[static_cast<std::size_t>(LoopIndex(i + 1))] =
                anchor + direction * glm::length(next - anchor) * kAutoHandleShare;
        }
    }
    if (closed_) return;
    // The end handles point half way to the neighbouring handle, so the curve leaves its ends straight.
    points_[1] = (points_[0] + points_[2]) * 0.5f;
    const std::size_t last = points_.size() - 1;
    points_[last - 1] = (points_[last] + points_[last - 2]) * 0.5f;
}

// The segment must lie in [0, NumSegments()); it is not checked here. LoopIndex brings the end of
// a closed path's last segment back to point 0.
std::array<Vec3, 4> BezierPath::SegmentPoints(int segment) const {
    const int i = segment * 3;
    return {points_[static_cast<std::size_t>(i)], points_[static_cast<std::size_t>(i + 1)],
            points_[static_cast<std::size_t>(i + 2)], points_[static_cast<std::size_t>(LoopIndex(i + 3))]};
}

Vec3 BezierPath::Evaluate(const std::array<Vec3, 4>& p, float t) {
    const float u = 1.0f - t;
    return u * u * u * p[0] + 3.0f * u * u * t * p[1] + 3.0f * u * t * t * p[2] + t * t * t * p[3];
}

Vec3 BezierPath::Derivative(const std::array<Vec3, 4>& p, float t) {
    const float u = 1.0f - t;
    return 3.0f * u * u * (p[1] - p[0]) + 6.0f * u * t * (p[2] - p[1]) + 3.0f * t * t * (p[3] - p[2]);
}

// ---- VertexPath ---------------------------------------------------------------

VertexPath::VertexPath(const BezierPath& path, float spacing) : closed_(path.isClosed()) {
    // Written as a negation so that a NaN spacing is refused as well.
    if (path.NumSegments() == 0 || !(spacing > 0.0f)) return;
    // Dense samples first, then points placed every `spacing` along them.
    std::vector<Vec3> dense;
    for (int s = 0; s < path.NumSegments(); ++s) {
        const auto p = path.SegmentPoints(s);
        const float estimate = glm::distance(p[0], p[1]) + glm::distance(p[1], p[2]) + glm::distance(p[2], p[3]);
        // The control polygon is never shorter than the curve, so this takes about four samples or
        // more per spacing: an estimate of 3 at spacing 0.5 gives 24 steps.
        const int steps = std::max(8, static_cast<int>(std::ceil(estimate / spacing * 4.0f)));
        // Later segments skip k = 0, which would repeat the end of the segment before.
        for (int k = s == 0 ? 0 : 1; k <= steps; ++k) dense.push_back(BezierPath::Evaluate(p, float(k) / steps));
    }
    points_.push_back(dense.front());
    lengths_.push_back(0.0f);
    float travelled = 0.0f;
    float sinceLast = 0.0f;
    for (std::size_t i = 1; i < dense.size(); ++i) {
        Vec3 from = dense[i - 1];
        float step = glm::distance(from, dense[i]);
        // One dense step may hold several points, and what is left carries over to the next. With
        // spacing 1, sinceLast 0.75 and step 2.5, points fall after 0.25, 1 and 1 more, leaving
        // 0.25.
        while (sinceLast + step >= spacing) {
            const float needed = spacing - sinceLast;
            const Vec3 point = from + (dense[i] - from) * (needed / step);
            travelled += needed;
            points_.push_back(point);
            lengths_.push_back(travelled);
            step -= needed;
            from = point;
            sinceLast = 0.0f;
        }
        sinceLast += step;
        travelled += step;
    }
    // Adds the true end, usually closer than one spacing to the point before it. A path of no
    // length still gets its second point here, which Locate depends on.
    if (sinceLast > 1e-5f || points_.size() < 2) {
        points_.push_back(dense.back());
        lengths_.push_back(travelled);
    }
    tangents_.resize(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const Vec3 before = points_[i == 0 ? 0 : i - 1];
        const Vec3 after = points_[i + 1 < points_.size() ? i + 1 : i];
        tangents_[i] = SafeNormalize(after - before);
    }
}

float VertexPath::Clamp(float t) const {
    // Keeps the fraction: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    if (closed_) return t - std::floor(t);
    return std::clamp(t, 0.0f, 1.0f);
}

// Needs at least two points. With lengths 0, 1, 2, 2.5 and t = 0.5 the distance is 1.25; the first
// greater length is at 2, so the place is index 1 with blend 0.25.
VertexPath::Place VertexPath::Locate(float t) const {
    const float distance = Clamp(t) * length();
    const auto upper = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    // No length exceeds the distance at the very end, so the last pair is used at full blend.
    if (upper == lengths_.end()) return {lengths_.size() - 2, 1.0f};
    const std::size_t next = static_cast<std::size_t>(upper - lengths_.begin());
    const std::size_t index = next == 0 ? 0 : next - 1;
    const float span = lengths_[index + 1] - lengths_[index];
    return {index, span > 0.0f ? (distance - lengths_[index]) / span : 0.0f};
}

Vec3 VertexPath::PointAtTime(float t) const {
    if (points_.empty()) return Vec3{0.0f};
    if (empty()) return points_.front();
    const Place at = Locate(t);
    return glm::mix(points_[at.index], points_[at.index + 1], at.blend);
}

Vec3 VertexPath::DirectionAtTime(float t) const {
    if (empty()) return kForward;
    const Place at = Locate(t);
    // A blend of two unit vectors is shorter than one, so it is normalized again.
    return SafeNormalize(glm::mix(tangents_[at.index], tangents_[at.index + 1], at.blend));
}

Vec3 VertexPath::PointAtDistance(float distance) const {
    return PointAtTime(length() > 0.0f ? distance / length() : 0.0f);
}

Vec3 VertexPath::DirectionAtDistance(float distance) const {
    return DirectionAtTime(length() > 0.0f ? distance / length() : 0.0f);
}

float VertexPath::ClosestTimeTo(Vec3 point) const {
    if (empty() || length() <= 0.0f) return 0.0f;
    float best = 0.0f;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        const Vec3 a = points_[i], b = points_[i + 1];
        const Vec3 ab = b - a;
        const float span = glm::dot(ab, ab);
        // Projects the point onto the piece and stops at its ends; a piece of no length counts as
        // its start.
        const float along = span > 0.0f ? std::clamp(glm::dot(point - a, ab) / span, 0.0f, 1.0f) : 0.0f;
        const float d = glm::dot(a + ab * along - point, a + ab * along - point);
        // Squared distances are enough for comparing, and the strict test keeps the earliest place
        // on a tie.
        if (d < bestDistance) {
            bestDistance = d;
            best = (lengths_[i] + (lengths_[i + 1] - lengths_[i]) * along) / length();
        }
    }
    return best;
}

}  // namespace engine
