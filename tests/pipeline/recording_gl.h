#pragma once

// A GL table that writes every call the renderer makes as one line of text, so a test can
// compare the state sequence of a pass with the expected one; every other call goes nowhere.
// A draw from vertex arrays is written as the immediate calls that send the same vertices:
// "begin GL_TRIANGLES", then for each vertex its "color" and "texCoord" (or "multiTexCoord" of
// each unit when both have coordinates) where those arrays are on and its "vertex3" or
// "vertex4", then "end".

#include "platform/gl_table.h"

#include <string>
#include <vector>

const GlTable& recordingGlTable();
// Every call since the last clear, e.g. "enable GL_BLEND", "blendFunc GL_ONE GL_ONE".
std::vector<std::string>& recordedCalls();
// The calls that change state or open/close batches (colours, coordinates and vertices
// left out).
std::vector<std::string> recordedState();
// The calls that carry vertices and their colours and coordinates (what recordedState leaves).
std::vector<std::string> recordedDrawing();
// Only the calls whose text starts with `prefix`.
std::vector<std::string> recordedWith(const std::string& prefix);
void clearRecordedCalls();
