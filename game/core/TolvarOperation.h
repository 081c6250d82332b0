#pragma once

#include <algorithm>
#include <functional>
#include <utility>

namespace TolvarLibrary::Core {

// Base of the self-running value animations: how their progress is eased.
class TolvarOperation {
public:
    // Maps progress in [0, 1] to eased progress; empty means linear.
    using EaseMethod = std::function<float(float)>;

    EaseMethod easeMethod;

    virtual ~TolvarOperation() = default;

protected:
    TolvarOperation() = default;
    explicit TolvarOperation(EaseMethod ease) : easeMethod(std::move(ease)) {}
    TolvarOperation(const TolvarOperation&) = default;
    TolvarOperation(TolvarOperation&&) = default;
    TolvarOperation& operator=(const TolvarOperation&) = default;
    TolvarOperation& operator=(TolvarOperation&&) = default;

    // Eased progress, kept within [0, 1] whatever the ease method returns.
    float EasedProgress(float t) const {
        const float eased = easeMethod ? easeMethod(t) : t;
        return std::clamp(eased, 0.0f, 1.0f);
    }
};

}  // namespace TolvarLibrary::Core
