#include "tools/mediagen/music/soundtrack.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    try {
        if (argc >= 3 && std::strcmp(argv[1], "soundtrack") == 0) {
            auto mp3 = mediagen::buildSoundtrack(argc >= 4 ? argv[3] : "");
            std::ofstream(argv[2], std::ios::binary)
                .write(reinterpret_cast<const char*>(mp3.data()), std::streamsize(mp3.size()));
            return 0;
        }
        std::fprintf(stderr, "usage: mediagen soundtrack <out.mp3> [cache dir]\n");
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mediagen: %s\n", e.what());
        return 1;
    }
}
