#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <string_view>

#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

Color SkyColor(const MaterialAsset* material, std::string_view name, const Color& fallback) {
    if (!material) return fallback;
    for (const MaterialColor& color : material->colors) {
        if (color.name == name) return color.value;
    }
    return fallback;
}

}  // namespace

Color Camera::SkyTop() const { return SkyColor(skyMaterial.get(), "_SkyTop", skyTop); }
Color Camera::SkyHorizon() const { return SkyColor(skyMaterial.get(), "_SkyHorizon", skyHorizon); }

Mat4 Camera::ViewMatrix() const {
    const Vec3 eye = transform().position();
    // The world is left-handed (+X right, +Y up, +Z forward), like the camera's own axes.
    return glm::lookAtLH(eye, eye + transform().forward(), transform().up());
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    // Built in double: the float tangent differs between processors, and taps
    // are turned into rays through this matrix.
    return Mat4(glm::perspectiveLH_NO(glm::radians(double(fieldOfView)), aspect > 0.0f ? double(aspect) : 1.0,
                                      double(nearClip), double(farClip)));
}

Camera* Camera::Main() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->scene().FindFirst<Camera>() : nullptr;
}

}  // namespace engine
