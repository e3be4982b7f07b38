#pragma once

// The parts of the Neurones recipe, one file each.

#include "tools/mediagen/kit/media_set.h"

namespace mediagen {

// "Neur_dem.u3d": the network of neurons in its cavity, the light "MainL" at its heart and
// the camera that flies through it.
Bytes neuronesSceneFile();
// "neuro.txm" and the three surface pictures it opens.
void addNeuronesMaterials(MediaSet& set);
// The lens flare's glow, streak and ghosts, and the spinner.
void addNeuronesFlare(MediaSet& set);
// The text columns, the bar, the rising picture, the word fragments and the masked captions.
void addNeuronesTexts(MediaSet& set);

} // namespace mediagen
