#pragma once

namespace platform {

// Shows a modal box with one OK button, owned by the demo window when one exists and
// `owned` is set. The same title and text always go to stderr too, so a run without a
// display still tells what happened. Returns once the box is closed (at once when none can
// be shown).
void messageBox(const char* title, const char* text, bool owned = true);

} // namespace platform
