#pragma once

// A value gliding linearly towards a target at a fixed speed per second: it lands on the target
// and stops there.
struct Glide {
    float value = 0.0f;
    float target = 0.0f;
    float speed = 0.0f;
    bool running = false;

    // Sets the value to `from` and glides it to `to` over `seconds` (lands at once when the
    // duration is not positive).
    void start(float from, float to, float seconds) {
        target = to;
        running = seconds > 0.0f;
        value = running ? from : to;
        speed = running ? (to - from) / seconds : 0.0f;
    }

    void advance(float seconds) {
        if (!running) return;
        value += speed * seconds;
        if ((speed >= 0.0f && value > target) || (speed < 0.0f && value < target)) {
            value = target;
            running = false;
        }
    }
};
