/*
 * Checks how the codec for DeathEffectOptions turns JSON names into combined flags and back.
 * Reading goes through ReadFlags, which reports problems into a ContentReport the test inspects;
 * writing returns the JSON value directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/Reflect.h"
#include "engine/scene/ReflectFields.h"
#include "game/camera/DeathEffectOptions.h"

namespace {

using ::testing::HasSubstr;

DeathEffectOptions ReadFlags(const char* json, engine::ContentReport& report) {
    engine::ReadContext c("effects.json", report);
    // Starts from a value other than None, so a refused read that keeps it differs from one that
    // clears it.
    DeathEffectOptions v = DeathEffectOptions::Vignette;
    engine::Codec<DeathEffectOptions>::Read(engine::Json::parse(json), v, c);
    return v;
}

TEST(FlagsCodec, ANameOrAListOfNamesReadsAsTheirCombination) {
    struct Case {
        const char* json;
        int value;
    };
    // Names are combined with a bitwise or: two different flags give 16 | 1 = 17, while
    // TimeSlowing twice stays 8 where adding would give 16. An empty list is a valid None, and All
    // is -1, every bit set.
    for (const Case k : {Case{R"("All")", -1}, Case{R"("None")", 0}, Case{R"(["Vignette", "CameraShake"])", 17},
                         Case{R"([])", 0}, Case{R"(["TimeSlowing", "TimeSlowing"])", 8}}) {
        SCOPED_TRACE(k.json);
        engine::ContentReport report;
        EXPECT_EQ(static_cast<int>(ReadFlags(k.json, report)), k.value);
        EXPECT_TRUE(report.ok());
    }
}

TEST(FlagsCodec, AnUnknownNameIsAContentErrorAndKeepsTheValue) {
    // A number is refused just like an unknown name, and each bad input yields exactly one error.
    for (const char* json : {R"("Blur")", R"(["Vignette", "Blur"])", R"(3)"}) {
        SCOPED_TRACE(json);
        engine::ContentReport report;
        EXPECT_EQ(ReadFlags(json, report), DeathEffectOptions::Vignette);
        ASSERT_EQ(report.errors.size(), 1u);
        EXPECT_THAT(report.errors[0].message, HasSubstr("expected a DeathEffectOptions name (None, Vignette"));
    }
}

TEST(FlagsCodec, WritesTheMatchingNameElseTheFlagsThatAreSet) {
    engine::WriteContext w;
    using Codec = engine::Codec<DeathEffectOptions>;
    // A value with a name of its own is written as that name, so All does not become a list.
    EXPECT_EQ(Codec::Write(DeathEffectOptions::All, w), "All");
    EXPECT_EQ(Codec::Write(DeathEffectOptions::LensDistortion, w), "LensDistortion");
    EXPECT_EQ(Codec::Write(DeathEffectOptions::ChromaticAberration | DeathEffectOptions::TimeSlowing, w),
              engine::Json::parse(R"(["ChromaticAberration", "TimeSlowing"])"));
}

}  // namespace
