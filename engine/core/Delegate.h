#pragma once

#include <concepts>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

template <class Signature>
class Delegate;

namespace detail {
// A callable that is neither a plain function pointer nor a delegate.
template <class F, class Self, class... Args>
concept OtherCallable = !std::is_same_v<std::decay_t<F>, Self> && !std::is_same_v<std::decay_t<F>, void (*)(Args...)> &&
                        std::is_invocable_v<F&, Args...>;
}  // namespace detail

// A comparable handler: a free function, a member function bound to an object,
// or any other callable. Two delegates are equal when they call the same function
// on the same object; a delegate made from a callable equals only its own copies.
// A member bound to a scene object or component stops calling once that target
// has been destroyed.
template <class... Args>
class Delegate<void(Args...)> {
public:
    using FunctionPointer = void (*)(Args...);

    Delegate() = default;

    Delegate(FunctionPointer fn) {
        if (!fn) return;
        Store(fn);
        invoker_ = [](const Delegate& d, Args... args) {
            d.template Load<FunctionPointer>()(std::forward<Args>(args)...);
        };
    }

    template <detail::OtherCallable<Delegate, Args...> F>
    Delegate(F&& callable) : callable_(std::make_shared<std::decay_t<F>>(std::forward<F>(callable))) {
        invoker_ = [](const Delegate& d, Args... args) {
            (*static_cast<std::decay_t<F>*>(d.callable_.get()))(std::forward<Args>(args)...);
        };
    }

    template <class C, std::derived_from<C> T>
    static Delegate Bind(T* target, void (C::*method)(Args...)) {
        using Method = void (C::*)(Args...);
        Delegate d;
        if (!target || !method) return d;
        C* object = target;
        d.target_ = object;
        if constexpr (std::is_base_of_v<Object, T>) d.targetId_ = static_cast<Object*>(target)->id();
        d.Store(method);
        d.invoker_ = [](const Delegate& self, Args... args) {
            (static_cast<C*>(self.target_)->*self.template Load<Method>())(std::forward<Args>(args)...);
        };
        return d;
    }

    // False for an empty delegate and for a member whose object has been destroyed.
    bool IsCallable() const {
        if (!invoker_) return false;
        return !targetId_ || Object::Resolve(targetId_) != nullptr;
    }
    explicit operator bool() const { return invoker_ != nullptr; }

    void operator()(Args... args) const {
        if (IsCallable()) invoker_(*this, std::forward<Args>(args)...);
    }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.invoker_ == b.invoker_ && a.target_ == b.target_ && a.callable_ == b.callable_ &&
               std::memcmp(a.function_, b.function_, sizeof(a.function_)) == 0;
    }

private:
    using Invoker = void (*)(const Delegate&, Args...);
    struct Probe {
        virtual ~Probe() = default;
        void Method() {}
    };
    static constexpr std::size_t kFunctionSize = sizeof(void(Probe::*)());

    template <class Fn>
    void Store(Fn fn) {
        static_assert(sizeof(Fn) <= kFunctionSize);
        std::memcpy(function_, &fn, sizeof(Fn));
    }
    template <class Fn>
    Fn Load() const {
        Fn fn;
        std::memcpy(&fn, function_, sizeof(Fn));
        return fn;
    }

    Invoker invoker_ = nullptr;
    void* target_ = nullptr;
    ObjectId targetId_;
    unsigned char function_[kFunctionSize] = {};
    std::shared_ptr<void> callable_;
};

// engine::Bind(this, &RoomController::HandleRoomCompleted)
template <class C, std::derived_from<C> T, class... Args>
Delegate<void(Args...)> Bind(T* target, void (C::*method)(Args...)) {
    return Delegate<void(Args...)>::Bind(target, method);
}

}  // namespace engine
