/*
 * Compares vectors one coordinate at a time with non-fatal checks, so a miss in x still reports y
 * and z.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace testsupport {

// Each coordinate within `tolerance`.
inline void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace testsupport
