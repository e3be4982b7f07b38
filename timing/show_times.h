#pragma once

// The show's times in seconds of show time, each in this one place: when every scene is set
// up, takes the frame and ends, and the window of its cue list; and the rate at which its 3D
// animation counts frames. The scenes, the table of the show (scenes/timeline.*), the
// soundtrack's score, the media generator, the tests and the benchmarks all read them here;
// `zumaro --scenes` prints the scenes' times.
//
// They are doubles as written. Cue lists, glides and a scene's end test work in single
// precision: a scene takes its times as floats, and each converts to the same float as the
// value written with an f. Cue times inside a window stay with their scene; the cue that sets
// the next scene up is the difference of two times here.

// 3D animation counts frames: a scene's 3D update is given 30 of them to a second of show time,
// unless the scene plays its animation faster or slower.
constexpr float kAnimationFramesPerSecond = 30.0f;

// Nebuleuse opens the show; its cue list runs past its end, which nothing there reaches.
constexpr double kNebuleuseEnd = 30.59;
constexpr double kNebuleuseCuesEnd = 32.0;

// Neurones follows at once; its cue list starts a little later.
constexpr double kNeuronesStart = kNebuleuseEnd;
constexpr double kNeuronesCuesStart = 30.79;
constexpr double kNeuronesEnd = 53.59;

// Plans is set up inside Neurones by a "NeuroHC" cue, owns the frame from Neurones' end; its
// cue list starts before its set-up.
constexpr double kPlansSetUp = 52.69;
constexpr double kPlansCuesStart = 52.66;
constexpr double kPlansEnd = 72.76;

// Oeil is set up inside Plans by a "PlansHC" cue, where its cue list starts too.
constexpr double kOeilSetUp = 67.95;
constexpr double kOeilEnd = 86.85;

// Cils is set up by an "OeilHC" cue and drawn under Oeil once another resumes it.
constexpr double kCilsSetUp = 83.302;
constexpr double kCilsResume = 85.342;
constexpr double kCilsCuesStart = 85.34;
constexpr double kCilsEnd = 96.16;

// Ghost is set up inside Cils by a "CilsHC" cue, where its cue list starts too.
constexpr double kGhostSetUp = 93.31;
constexpr double kGhostEnd = 111.54;

// Couple follows Ghost at once; its cue list starts a little later.
constexpr double kCoupleStart = kGhostEnd;
constexpr double kCoupleCuesStart = 111.74;
constexpr double kCoupleEnd = 138.98;

// Multi follows at once and plays Lettres, Etoile and Colonne in turn over its whole time.
constexpr double kMultiStart = kCoupleEnd;
constexpr double kMultiEnd = 164.836;

// Smile follows at once, with Final set up inside it and drawn on top from its first frame.
constexpr double kSmileStart = kMultiEnd;
constexpr double kSmileEnd = 169.836;

// Final owns the frame from Smile's end; its cue list ends three seconds before the show.
constexpr double kFinalSetUp = kSmileStart;
constexpr double kFinalCuesEnd = 194.836;
constexpr double kShowSeconds = 197.836;
