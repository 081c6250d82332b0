#pragma once

#include "engine/scene/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"

namespace TolvarLibrary::Core {

// Holder of the timed routines that belong to no particular component, so they
// outlive the object that started them.
class RoutineHost : public engine::Component {
public:
    // The holder, created on first use as a hidden object "Coroutine Manager".
    static RoutineHost* Instance();
    static void StopOne(engine::RoutineHandle& routine);
    static void StopAll();

protected:
    void Awake() override;

private:
    static inline engine::Ref<RoutineHost> holder;
};

ENGINE_COMPONENT(RoutineHost)

}  // namespace TolvarLibrary::Core
