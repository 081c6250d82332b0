#pragma once

#include "engine/anim/Tween.h"

namespace engine {

class CanvasGroup;
class UiImage;
class UiText;

namespace Tweens {

// Only the alpha changes.
Tween Fade(CanvasGroup& group, float alpha, float duration);
Tween Fade(UiImage& image, float alpha, float duration);
Tween Fade(UiText& text, float alpha, float duration);

}  // namespace Tweens

}  // namespace engine
