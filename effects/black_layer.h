#pragma once

// A black layer over the whole screen, alpha-blended: the flash that opens a return to a
// scene, or a fade to black. It starts hidden; a scene shows it and fades its opacity.

class Layer2D;

// A new black layer (the caller owns it).
Layer2D* newBlackLayer();
// Shows the layer black and clears it over `seconds`.
void startFlash(Layer2D& layer, float seconds);
// Draws a flash and hides it once its fade has run out.
void drawFlash(Layer2D& layer, float seconds);
