#pragma once
// Frame time. Game time (`time`, `deltaTime`) is scaled by `timeScale`; unscaled time is not.
namespace engine {

struct Time {
    static inline float deltaTime = 0.0f;          // seconds of game time this frame
    static inline float unscaledDeltaTime = 0.0f;  // seconds of real (or headless step) time this frame
    static inline float fixedDeltaTime = 0.02f;    // seconds of game time per fixed step
    static inline float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame is cut to this (a stall is no jump)
    static inline float timeScale = 1.0f;          // 0 freezes game time; negative values count as 0
    // The frame loop reads a larger (or not-a-number) scale as this: at 100 a frame cut to
    // maximumDeltaTime is 33 s of game time, 1667 fixed steps, which a frame can still afford.
    static constexpr float kMaxTimeScale = 100.0f;
    // Catch-up bound per frame whatever fixedDeltaTime and the scale are: the game time a frame cannot
    // step through in this many fixed steps is dropped (a slow frame is not followed by a slower one).
    static constexpr int kMaxFixedStepsPerFrame = 2000;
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
