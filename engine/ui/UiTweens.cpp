/*
 * Builds tweens that fade the alpha of canvas groups, images and texts through Bound, which works
 * on a Vec3: the alpha travels in x while y and z stay 0.
 */
#include "engine/ui/UiTweens.h"

#include "engine/ui/Ui.h"

namespace engine::Tweens {

namespace {

// The setter writes only color.a, so r, g and b may change during a fade.
template <class T>
Tween FadeColor(T& target, float alpha, float duration) {
    return Bound(
        target, [](T& t) { return Vec3(t.color.a, 0.0f, 0.0f); }, [](T& t, const Vec3& v) { t.color.a = v.x; },
        Vec3(alpha, 0.0f, 0.0f), duration);
}

}  // namespace

Tween Fade(CanvasGroup& group, float alpha, float duration) {
    return Bound(
        group, [](CanvasGroup& g) { return Vec3(g.alpha, 0.0f, 0.0f); },
        [](CanvasGroup& g, const Vec3& v) { g.alpha = v.x; }, Vec3(alpha, 0.0f, 0.0f), duration);
}

Tween Fade(UiImage& image, float alpha, float duration) { return FadeColor(image, alpha, duration); }

Tween Fade(UiText& text, float alpha, float duration) { return FadeColor(text, alpha, duration); }

}  // namespace engine::Tweens
