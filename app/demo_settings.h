#pragma once

#include "app/key_script.h"
#include "app/video_options.h"

#include <string>
#include <vector>

// The viewer's choices for the show (the launcher's, or the command line's).
struct DemoSettings {
    bool fullScreen = true;
    int width = 800;
    int height = 600;
    bool trueColour = true; // false: 16-bit GL colour buffer and 16-bit textures
    bool stereo = true;
    bool showPortraits = false;
};

// How this run is made, beyond the show itself.
struct RunOptions {
    std::string captureDir; // empty: play in real time; else capture frames (and music) here
    int captureFps = 30;
    double untilSeconds = -1.0; // >= 0: end the show at this show time
    bool silent = false;        // the music is decoded but goes nowhere
    double startSeconds = 0.0;  // > 0: the show is seen and heard from this show time on
    bool stats = false;         // a table of frame times per scene at the end
    bool launcher = true;       // false: an option chose the show's settings, or said no launcher
    std::string recordPath{};   // non-empty: write the show as a video file here (film clock)
    int supersample = 1;        // a film draws its picture this many times larger
    int crf = kDefaultCrf;      // the video's quality and speed, as x264 names them
    std::string preset = kDefaultPreset;
    bool tool = false;               // the tool mode's keys and timeline
    bool keyScript = false;          // keys come from a script too (--keys)
    std::vector<ScriptedKey> keys{}; // the script's keys

    // The show is a film written off screen: any size, the 4:3 picture between bars.
    bool offscreen() const { return !captureDir.empty() || !recordPath.empty(); }
    // Pause, seeks and the loop are on: asked for, or keys come from a script.
    bool toolMode() const { return tool || keyScript; }
};

extern DemoSettings demoSettings;
extern RunOptions runOptions;
