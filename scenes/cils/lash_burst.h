#pragma once

// The lashes with their running lights and the glow at their root, drawn through the current
// scene's camera. Oeil switches them on and glides their opacity during its transition; Cils
// draws them from its scene callback.

#include "effects/effect_material.h"
#include "effects/glide.h"
#include "engine/screen_quad.h"
#include "scenes/cils/lash_strands.h"

class LashBurst {
  public:
    explicit LashBurst(const char* lightPicture);

    void enable() { enabled = true; }
    // The opacity set to `from` and glided to `to` over `seconds`.
    void glideAlpha(float from, float to, float seconds) { alpha.start(from, to, seconds); }
    // At time `time` (seconds), `seconds` after the last update: the opacity glides, the lashes
    // bend and are drawn, then the root glow and every lash's light.
    void update(double time, double seconds);

    EffectMaterial sprites; // "Mat", unlit
    ScreenQuad quad{nullptr, 0};
    LashStrands strands;
    Glide alpha;
    bool enabled = true;
};
