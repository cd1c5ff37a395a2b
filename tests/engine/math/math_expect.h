/*
 * Supplies the tolerant comparisons that the maths tests share, each returning an AssertionResult
 * so that EXPECT_TRUE prints the values when it fails. Near3 and Near4 compare numbers, while
 * SameRotation compares what two quaternions do and borrows Near4 for its message.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

// Component-wise comparisons with a tolerance, printing both values on failure.
inline testing::AssertionResult Near3(engine::Vector3 actual, engine::Vector3 expected,
                                      float tolerance = 1e-5f) {
    // Each axis has the full tolerance to itself. A NaN in either vector makes a comparison false
    // and so counts as a failure.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

inline testing::AssertionResult Near4(engine::Vector4 actual, engine::Vector4 expected,
                                      float tolerance = 1e-5f) {
    // Stricter than Near3: the tolerance bounds the length of the whole difference. Four
    // components each off by 0.6 of it add up to 1.2 of it and fail.
    if ((actual - expected).sqrMagnitude() <= tolerance * tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ") != ("
           << expected.x << ", " << expected.y << ", " << expected.z << ", " << expected.w << ")";
}

inline engine::Vector4 AsVector4(engine::Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}

// The same rotation, whichever of the two quaternions for it each side holds.
inline testing::AssertionResult SameRotation(engine::Quaternion actual, engine::Quaternion expected,
                                             float toleranceDegrees = 0.01f) {
    float angle = engine::Quaternion::Angle(actual, expected);
    if (angle <= toleranceDegrees) return testing::AssertionSuccess();
    // Near4 is called just for its text. With a tolerance of 0 it fails on differing components
    // and so yields both quaternions.
    return testing::AssertionFailure()
           << "rotations differ by " << angle
           << " degrees: " << Near4(AsVector4(actual), AsVector4(expected), 0.0f).message();
}
