#pragma once

// A small scene written with the scene-file writer: a flat-lit box turning on its rotation
// track, a Gouraud box moving on its position track, a half-transparent two-sided pane in
// front, two point lights and two cameras; 60 frames to the loop. Used by the picture tests
// and to try zumaro-view.

#include <string>

// Writes "<dir>/pipeline_scene.u3d" and "<dir>/pipeline_scene.txm".
bool writePictureScene(const std::string& dir);
