/*
 * Presents the user interface to the engine as a module: a name, a function that registers its
 * component types, and one that hands the engine a UiEventSystem to own.
 */
#include "engine/ui/UiModule.h"

#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiEvents.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/ReflectFields.h"

namespace engine {

namespace {

void RegisterOnce() {
    RegisterTypes<Button, GridLayoutGroup, Joystick, LayoutElement, HorizontalLayoutGroup, VerticalLayoutGroup, Slider, Canvas, UiRect, UiImage, UiText, CanvasGroup>();
}

void Install(Engine& engine, EngineOptions&) {
    engine.Own(std::make_unique<UiEventSystem>());
}

}  // namespace

const EngineModule& UiModule() {
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference.
    static const EngineModule module{"ui", &RegisterOnce, &Install};
    return module;
}

}  // namespace engine
