#pragma once

#include "engine/renderer.h"

// The engine's Renderer, between startEngine and stopEngine.
Renderer& renderer();
bool hasRenderer();
