#pragma once
// Frame time. Game time (`time`, `deltaTime`) is scaled by `timeScale`; unscaled time is not.
namespace engine {

struct Time {
    static inline float deltaTime = 0.0f;          // seconds of game time this frame
    static inline float unscaledDeltaTime = 0.0f;  // seconds of real (or headless step) time this frame
    static inline float fixedDeltaTime = 0.02f;    // seconds of game time per fixed step
    static inline float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame is cut to this (a stall is no jump)
    static inline float timeScale = 1.0f;          // 0 freezes game time; negative values count as 0
    static inline double time = 0.0;               // game seconds since the world started
    static inline double unscaledTime = 0.0;
    static inline double fixedTime = 0.0;
    static inline int frameCount = 0;
    static inline bool inFixedStep = false;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0.0f;
        timeScale = 1.0f;
        time = unscaledTime = fixedTime = 0.0;
        frameCount = 0;
        inFixedStep = false;
    }
};

}  // namespace engine
