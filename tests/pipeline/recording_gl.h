#pragma once

// A GL table that writes every call the renderer makes as one line of text, so a test can
// compare the state sequence of a pass with the expected one; every other call goes nowhere.

#include "platform/gl_table.h"

#include <string>
#include <vector>

const GlTable& recordingGlTable();
// Every call since the last clear, e.g. "enable GL_BLEND", "blendFunc GL_ONE GL_ONE".
std::vector<std::string>& recordedCalls();
// The calls that change state or open/close batches (colours, coordinates and vertices
// left out).
std::vector<std::string> recordedState();
// Only the calls whose text starts with `prefix`.
std::vector<std::string> recordedWith(const std::string& prefix);
void clearRecordedCalls();
