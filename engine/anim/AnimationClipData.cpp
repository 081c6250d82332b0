/*
 * Reads clips from JSON and checks them before they reach the caller. Field reading comes first,
 * then the rules that span fields, and the result is handed over only if neither step added an
 * error.
 */
#include "engine/anim/AnimationClipData.h"

#include <cmath>

#include "engine/scene/ReflectFields.h"

namespace engine {

namespace {

// Formats a number for messages: 0.500000 becomes 0.5. Trimming zeros stops at the point, so
// 10.000000 becomes 10 and not 1.
std::string Seconds(float value) {
    std::string text = std::to_string(value);
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

void Codec<AnimationClipData>::Read(const Json& j, AnimationClipData& v, ReadContext& c) {
    const std::size_t before = c.errorCount();
    // Work on a copy, so a clip that fails leaves the caller's value as it was.
    AnimationClipData read = v;
    ReadFields(TypeInfoOf<AnimationClipData>(), &read, j, c);
    if (c.errorCount() != before) return;  // its shape is wrong: that is the problem reported

    for (const char* required : {"name", "length"}) {
        if (!j.contains(required)) c.Error(std::string("missing required field '") + required + "'");
    }
    // Only for a name that is present but empty; an absent one was reported above.
    if (j.contains("name") && read.name.empty()) {
        auto at = c.At("name");
        c.Error("a clip needs a name");
    }
    if (!std::isfinite(read.length) || read.length < 0.0f) {
        auto at = c.At("length");
        c.Error("a clip's length may not be negative, got " + Seconds(read.length));
    } else if (read.loop && read.length == 0.0f) {
        auto at = c.At("length");
        c.Error("a looping clip needs a length above 0");
    }
    const Json* events = j.contains("events") ? &j.at("events") : nullptr;
    for (std::size_t i = 0; i < read.events.size(); ++i) {
        const AnimationEvent& event = read.events[i];
        // The JSON element tells an absent field from one written with its default value, which
        // the parsed event cannot.
        const Json* written = events && i < events->size() ? &events->at(i) : nullptr;
        auto inEvents = c.At("events");
        auto index = c.At(i);
        for (const char* required : {"time", "name"}) {
            if (written && !written->contains(required)) {
                c.Error(std::string("missing required field '") + required + "'");
            }
        }
        if (event.name.empty() && (!written || written->contains("name"))) {
            auto at = c.At("name");
            c.Error("an event needs a name");
        }
        // Negated so that a NaN time fails too. A time of 0.6 in a clip of length 0.5 is reported;
        // 0.5 itself passes.
        if (!(event.time >= 0.0f && event.time <= read.length)) {
            auto at = c.At("time");
            c.Error("an event's time lies within the clip, [0, " + Seconds(read.length) + "], got " +
                    Seconds(event.time));
        }
    }
    if (c.errorCount() == before) v = std::move(read);
}

Json Codec<AnimationClipData>::Write(const AnimationClipData& v, WriteContext& c) {
    return WriteFields(TypeInfoOf<AnimationClipData>(), &v, c);
}

// The pointer leads into `clips`, so it holds only until that vector changes.
const AnimationClipData* AnimationClipSet::Find(std::string_view name) const {
    for (const AnimationClipData& clip : clips) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

}  // namespace engine
