/*
 * Fills a holder object with evenly spaced template copies along the curve. A path change merely
 * sets a flag, and LateUpdate does the rebuild, so several changes before it cost one.
 */
#include "engine/spline/PathDecorator.h"

#include <cmath>
#include <vector>

#include "engine/runtime/Content.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/PathCurve.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

void PathDecorator::Awake() {
    if (!holder) holder = &gameObject().scene().CreateObject("Holder", &transform());
    if (PathCurve* curve = GetComponent<PathCurve>()) {
        curve_ = curve;
        curve->OnPathChanged += Bind(this, &PathDecorator::MarkDirty);
    }
}

void PathDecorator::OnDestroy() {
    if (PathCurve* curve = curve_.get()) curve->OnPathChanged -= Bind(this, &PathDecorator::MarkDirty);
}

PathCurve* PathDecorator::Curve() const { return curve_.get(); }

void PathDecorator::LateUpdate() {
    if (dirty_) Rebuild();
}

void PathDecorator::Rebuild() {
    // Cleared before the early returns, so a missing holder or curve isn't retried each frame.
    dirty_ = false;
    GameObject* into = holder.get();
    PathCurve* curve = Curve();
    if (!into || !curve) return;
    // Children go at the end of the frame; take them out of the holder now so
    // the new pieces are the only ones found under it.
    const std::vector<Transform*> old = into->transform().children();
    for (Transform* child : old) {
        child->SetParent(nullptr, false);
        Destroy(child->gameObject());
    }
    // Written as a negated comparison so that NaN is refused too; the old pieces are gone by this
    // point.
    if (!pieceTemplate || !(spacing > 0.0f)) return;
    const float length = curve->length();
    if (!(length > 0.0f)) return;
    // Length 10 with spacing 3 gives floor(3.33) + 1 = 4 pieces, at times 0, 0.3, 0.6 and 0.9.
    const int count = static_cast<int>(std::floor(length / spacing)) + 1;
    for (int i = 0; i < count; ++i) {
        const float t = count > 1 ? std::min(1.0f, i * spacing / length) : 0.0f;
        const Vec3 direction = curve->DirectionAtTime(t);
        const Quat rotation = alignToPath ? LookRotation(direction) : Quat{1.0f, 0.0f, 0.0f, 0.0f};
        const Vec3 position = curve->PointAtTime(t) + rotation * pieceOffset;
        Instantiate(pieceTemplate, position, rotation, &into->transform());
    }
}

}  // namespace engine
