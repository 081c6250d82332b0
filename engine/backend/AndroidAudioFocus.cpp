// The Android activity's audio focus (android/.../RailguardActivity.java): the
// master volume of the sound output, apart from the game's own pausing and its
// sound switch. Only the Android build has it.
#ifdef __ANDROID__

#include <SDL2/SDL_mixer.h>
#include <algorithm>
#include <jni.h>

extern "C" JNIEXPORT void JNICALL Java_com_railguard_game_RailguardActivity_nativeSetFocusVolume(JNIEnv*, jclass,
                                                                                                  jfloat volume) {
    Mix_MasterVolume(static_cast<int>(std::clamp(float(volume), 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

#endif
