#pragma once

// Names that the media archive and the scenes must agree on, kept here for both: the media
// generator (tools/mediagen) writes the files under them and the scenes read them back.

// Oeil's words by the base name of their pictures in "Datas\meshes\Oeil\" (+ ".jpg"): the
// eight that slide down on the right and the eight that slide in from the left, in the order
// the scene lists them.
constexpr int kOeilWords = 8;
constexpr const char* kOeilTopWords[kOeilWords] = {"h_com",   "h_evil", "h_eyes",  "h_hurt",
                                                   "h_roots", "h_seek", "h_waste", "h_weed"};
constexpr const char* kOeilLeftWords[kOeilWords] = {"t_back", "t_clear", "t_fear", "t_http",
                                                    "t_tear", "t_today", "t_void", "t_waste"};

// The six members the credits of Plans name, by the base name their name caption
// ("Datas\meshes\Plans\" + name + ".jpg" and ".raw") and their portrait
// ("Datas\meshes\Cache1\" + name + ".jpg") share. Member 1 is index 0.
constexpr int kCreditMembers = 6;
constexpr const char* kCreditMemberNames[kCreditMembers] = {"vantrik", "ziloba",   "merune",
                                                            "koshtal", "ondrelle", "tumbaqi"};
