#pragma once

// The wind's streaks of Couple. The scene creates the set with the rest of its weather and
// frees it with it, but never updates or draws it, so the set holds nothing.
struct WindStreaks {};
