/*
 * Follows a path from its anchors to the pieces laid along it. BezierPath turns anchors into cubic
 * segments, VertexPath samples those into evenly spaced points that can be asked by time or
 * distance, PathCurve answers the same questions in world space and announces changes, and
 * PathDecorator places copies of a template along the curve. The tests mostly use straight lines,
 * where the right answer can be worked out by hand, and one bent path where smoothness and spacing
 * matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/BezierPath.h"
#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/PathCurve.h"
#include "engine/spline/PathDecorator.h"
#include "engine/scene/Transform.h"
#include "tests/support/VectorExpect.h"

namespace {

using testsupport::ExpectNear;

using engine::BezierPath;
using engine::Vec3;
using engine::VertexPath;

// Four anchors that change direction at both inner ones, so a handle that is not smooth would
// show.
const std::vector<Vec3> kBend = {{0, 0, 0}, {2, 0, 5}, {0, 0, 10}, {-3, 0, 14}};

TEST(BezierPath, AnchorsAreEveryThirdControlPointAndTheCurvePassesThroughThem) {
    const BezierPath path(kBend);
    EXPECT_EQ(path.NumAnchorPoints(), 4);
    // Four anchors make three segments, and each segment adds two handles: 4 + 3 * 2 = 10. Anchor
    // k therefore sits at index 3 * k.
    EXPECT_EQ(path.NumPoints(), 10);
    EXPECT_EQ(path.NumSegments(), 3);
    for (int k = 0; k < 4; ++k) ExpectNear(path.GetPoint(3 * k), kBend[static_cast<std::size_t>(k)]);
    for (int s = 0; s < path.NumSegments(); ++s) {
        const auto p = path.SegmentPoints(s);
        ExpectNear(BezierPath::Evaluate(p, 0.0f), kBend[static_cast<std::size_t>(s)]);
        ExpectNear(BezierPath::Evaluate(p, 1.0f), kBend[static_cast<std::size_t>(s + 1)]);
    }
}

TEST(BezierPath, AutomaticHandlesMakeTheCurveSmoothAtEveryInnerAnchor) {
    const BezierPath path(kBend);
    // Only anchors 1 and 2 join two segments; the outer ones have nothing to be smooth with.
    for (int k = 1; k < 3; ++k) {
        SCOPED_TRACE(k);
        // The tangents are normalised because only their direction has to agree, not their length.
        // A dot product of 0.9999 allows a bend of about 0.8 degrees.
        const Vec3 in = glm::normalize(BezierPath::Derivative(path.SegmentPoints(k - 1), 1.0f));
        const Vec3 out = glm::normalize(BezierPath::Derivative(path.SegmentPoints(k), 0.0f));
        EXPECT_GT(glm::dot(in, out), 0.9999f);
    }
    // Moving an anchor moves its handles with it.
    BezierPath moved = path;
    // Index 3 is the second anchor, and index 4 the handle that follows it. The move is made on a
    // copy, so the original still has the old handle and version to compare with.
    moved.MovePoint(3, {4, 0, 5});
    ExpectNear(moved.GetPoint(3), {4, 0, 5});
    EXPECT_NE(moved.GetPoint(4), path.GetPoint(4));
    EXPECT_GT(moved.version(), path.version());
}

TEST(BezierPath, TheXZSpaceFlattensEveryPoint) {
    const std::vector<Vec3> raised = {{0, 3, 0}, {1, -2, 4}, {0, 7, 8}};
    const BezierPath path(raised, false, engine::PathSpace::XZ);
    // The points include the handles, so these must be flattened as well as the anchors.
    for (const Vec3& p : path.points()) EXPECT_EQ(p.y, 0.0f);
    ExpectNear(path.GetPoint(3), {1, 0, 4});
}

TEST(BezierPath, FewerThanTwoAnchorsMakeNoPath) {
    const std::vector<Vec3> one = {{1, 0, 1}};
    const BezierPath path(one);
    EXPECT_EQ(path.NumPoints(), 0);
    EXPECT_TRUE(VertexPath(path).empty());
    // An empty path answers with the origin, so callers get a value even when there is nothing to
    // sample.
    EXPECT_EQ(VertexPath(path).PointAtTime(0.5f), Vec3(0.0f));
}

TEST(VertexPath, TimeIsTheShareOfTheLengthAndStopsAtTheEnds) {
    const std::vector<Vec3> line = {{0, 0, -14}, {0, 0, 4.5f}, {0, 0, 23}};
    const VertexPath path(BezierPath(line, false, engine::PathSpace::XZ), 0.1f);
    EXPECT_NEAR(path.length(), 37.0f, 1e-3f);
    struct Case {
        float t;
        Vec3 point;
    };
    // The line runs from z = -14 to 23, a length of 37, so a quarter of the way is -14 + 9.25 =
    // -4.75. Times of 1.7 and -0.5 stop at the ends, where the direction still holds.
    for (const Case& c : {Case{0.0f, {0, 0, -14}}, Case{0.25f, {0, 0, -4.75f}}, Case{0.5f, {0, 0, 4.5f}},
                          Case{1.0f, {0, 0, 23}}, Case{1.7f, {0, 0, 23}}, Case{-0.5f, {0, 0, -14}}}) {
        SCOPED_TRACE(c.t);
        ExpectNear(path.PointAtTime(c.t), c.point);
        ExpectNear(path.DirectionAtTime(c.t), {0, 0, 1});
    }
    ExpectNear(path.PointAtDistance(10.0f), {0, 0, -4.0f});
}

TEST(VertexPath, PointsAreSpacedEvenlyAlongACurve) {
    const VertexPath path(BezierPath(kBend), 0.25f);
    const auto& points = path.points();
    ASSERT_GT(points.size(), 40u);
    // Stops one short of the last gap, which takes whatever length is left over and can be smaller
    // than the spacing.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        EXPECT_NEAR(glm::distance(points[i - 1], points[i]), 0.25f, 0.01f) << i;
    }
    // The chord length is shorter than the curve, the sum of spacings about equal to it.
    EXPECT_GT(path.length(), glm::distance(kBend.front(), kBend.back()));
    // N points have N - 1 gaps: N - 2 of them are full spacings and the last is measured by
    // itself.
    EXPECT_NEAR(path.length(),
                0.25f * float(points.size() - 2) + glm::distance(points[points.size() - 2], points.back()), 0.05f);
}

TEST(VertexPath, ClosestTimeFindsTheNearestPlaceOnThePath) {
    const std::vector<Vec3> line = {{0, 0, 0}, {0, 0, 10}};
    const VertexPath path(BezierPath(line), 0.1f);
    // The nearest point on the line is z = 2.5 out of 10, so the sideways distance of 3 does not
    // matter. Places before the start or past the end give 0 and 1.
    EXPECT_NEAR(path.ClosestTimeTo({3, 0, 2.5f}), 0.25f, 1e-3f);
    EXPECT_NEAR(path.ClosestTimeTo({0, 0, -5}), 0.0f, 1e-6f);
    EXPECT_NEAR(path.ClosestTimeTo({1, 0, 30}), 1.0f, 1e-6f);
    const VertexPath bend(BezierPath(kBend), 0.05f);
    // Going from a time to a point and back must return the same time, on a bend too.
    for (const float t : {0.1f, 0.4f, 0.8f}) EXPECT_NEAR(bend.ClosestTimeTo(bend.PointAtTime(t)), t, 2e-3f) << t;
}

TEST(PathCurve, AnswersInWorldSpaceAndAnnouncesNewPaths) {
    engine::Engine engine;
    auto& object = engine.scene().CreateObject("Center Path");
    object.transform().SetPosition({10, 0, 0});
    // This turn takes the local end point (0, 0, 4) to (4, 0, 0), and the object's position then
    // makes it (14, 0, 0).
    object.transform().SetEulerAngles({0, 90, 0});
    auto& curve = object.AddComponent<engine::PathCurve>();
    int changes = 0;
    curve.OnPathChanged += [&changes] { ++changes; };
    const std::vector<Vec3> line = {{0, 0, 0}, {0, 0, 4}};
    curve.SetBezierPath(BezierPath(line, false, engine::PathSpace::XZ));
    EXPECT_EQ(changes, 1);
    // Local +Z turned a quarter to the right is world +X.
    ExpectNear(curve.PointAtTime(1.0f), {14, 0, 0});
    ExpectNear(curve.DirectionAtTime(0.5f), {1, 0, 0});
    // Two anchors give four control points, so index 3 is the far end.
    ExpectNear(curve.WorldControlPoint(3), {14, 0, 0});
    // The nearest place is (12, 0, 0), two units along a path of four. The offsets in y and z are
    // at right angles to it.
    EXPECT_NEAR(curve.ClosestTimeTo({12, 5, 3}), 0.5f, 1e-3f);
    curve.InitializeEditorData();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(curve.bezierPath().NumAnchorPoints(), 2);
}

TEST(PathDecorator, LaysPiecesAlongThePathAndAgainWhenItChanges) {
    engine::EngineOptions options;
    options.assetsRoot = std::string(RAILGUARD_TEST_FIXTURES) + "/paths";
    engine::Engine engine(std::move(options));
    auto& object = engine.scene().CreateObject("Left Path");
    auto& curve = object.AddComponent<engine::PathCurve>();
    auto& decorator = object.AddComponent<engine::PathDecorator>();
    decorator.pieceTemplate = engine.Find<engine::Content>()->LoadTemplate("templates/Piece.json");
    decorator.spacing = 2.0f;
    // The pieces below can only be laid if the template was found under the fixture folder.
    ASSERT_TRUE(decorator.pieceTemplate);
    ASSERT_NE(decorator.Holder(), nullptr);
    EXPECT_EQ(&decorator.Holder()->transform().parent()->gameObject(), &object);

    const std::vector<Vec3> line = {{0, 0, 0}, {0, 0, 10}};
    curve.SetBezierPath(BezierPath(line));
    engine.Step();
    const auto& pieces = decorator.Holder()->transform().children();
    // A length of 10 at a spacing of 2 has five gaps and so six pieces, one at each end included.
    ASSERT_EQ(pieces.size(), 6u);
    for (std::size_t i = 0; i < pieces.size(); ++i) ExpectNear(pieces[i]->position(), {0, 0, 2.0f * float(i)});
    ExpectNear(pieces[2]->forward(), {0, 0, 1});

    const std::vector<Vec3> shorter = {{0, 0, 0}, {4, 0, 0}};
    curve.SetBezierPath(BezierPath(shorter));
    engine.Step();
    // The path is now 4 long, which gives three pieces. They face +X because they follow the new
    // direction.
    ASSERT_EQ(decorator.Holder()->transform().children().size(), 3u);
    ExpectNear(decorator.Holder()->transform().children()[1]->position(), {2, 0, 0});
    ExpectNear(decorator.Holder()->transform().children()[1]->forward(), {1, 0, 0});
    engine.Step();
    // The path object, the holder and three pieces make five. Any of the six earlier pieces left
    // behind would raise the count.
    EXPECT_EQ(engine.scene().objects().size(), 5u) << "the old pieces are gone";
}

}  // namespace
