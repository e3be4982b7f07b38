#pragma once

// Oeil's words by the base name of their pictures in "Datas\meshes\Oeil\" (+ ".jpg"): the
// eight that slide down on the right and the eight that slide in from the left, in the order
// the scene lists them.
constexpr int kOeilWords = 8;
constexpr const char* kOeilTopWords[kOeilWords] = {"h_com",   "h_evil", "h_eyes",  "h_hurt",
                                                   "h_roots", "h_seek", "h_waste", "h_weed"};
constexpr const char* kOeilLeftWords[kOeilWords] = {"t_back", "t_clear", "t_fear", "t_http",
                                                    "t_tear", "t_today", "t_void", "t_waste"};
