#pragma once

// The data side of the engine's start and stop.

// Engine start: a new, empty archive manager; an empty texture cache; basePath empty;
// textureLoadFlags 0.
void startDataFiles();

// Engine stop: every texture freed whatever its references (OpenGL objects included), the
// archive manager destroyed, basePath emptied.
void stopDataFiles();
