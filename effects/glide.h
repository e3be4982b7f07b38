#pragma once

// A value gliding linearly towards a target at a fixed speed per unit of time: it lands on the
// target and stops there. Glide holds one; the two functions are its arithmetic for values kept
// elsewhere (a Layer2D keeps its own, with a flag bit for each glide).

// Sets `value` to `from` and `speed` to reach `to` over `duration`; a duration that is not
// positive lands on `to` at once. Returns whether the glide runs.
inline bool startGliding(float& value, float& target, float& speed, float from, float to,
                         float duration) {
    target = to;
    const bool running = duration > 0.0f;
    value = running ? from : to;
    speed = running ? (to - from) / duration : 0.0f;
    return running;
}

// One step of a running glide. Returns whether it still runs: false once it has landed.
inline bool glideOn(float& value, float target, float speed, float step) {
    value += speed * step;
    if ((speed >= 0.0f && value > target) || (speed < 0.0f && value < target)) {
        value = target;
        return false;
    }
    return true;
}

struct Glide {
    float value = 0.0f;
    float target = 0.0f;
    float speed = 0.0f;
    bool running = false;

    // Sets the value to `from` and glides it to `to` over `duration` (lands at once when the
    // duration is not positive).
    void start(float from, float to, float duration) {
        running = startGliding(value, target, speed, from, to, duration);
    }

    void advance(float step) {
        if (running) running = glideOn(value, target, speed, step);
    }
};
