#pragma once

#include "engine/scene/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"

namespace TolvarLibrary::Core {

// Lighter singleton: caches whichever instance woke last; never searches or creates.
template <class T>
class BasicSingleton : public engine::Component {
public:
    static T* Instance() {
        if (!instance) engine::Log::Error(engine::TypeName<T>(), " is NULL");
        return instance.get();
    }

protected:
    void Awake() override {
        instance = static_cast<T*>(this);
        Init();
    }
    virtual void Init() {}

private:
    static inline engine::Ref<T> instance;
};

}  // namespace TolvarLibrary::Core
