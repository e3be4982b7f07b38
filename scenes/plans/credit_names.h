#pragma once

// The six members the credits name, by the base name their name caption
// ("Datas\meshes\Plans\" + name + ".jpg" and ".raw") and their portrait
// ("Datas\meshes\Cache1\" + name + ".jpg") share. Member 1 is index 0.
constexpr int kCreditMembers = 6;
constexpr const char* kCreditMemberNames[kCreditMembers] = {"vantrik", "ziloba",   "merune",
                                                            "koshtal", "ondrelle", "tumbaqi"};
