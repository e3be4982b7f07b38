// Writes the pipeline test scene into the directory given (default: the current one).
#include "tests/pipeline/picture_scene.h"

#include <cstdio>

int main(int argc, char** argv) {
    const char* dir = argc > 1 ? argv[1] : ".";
    if (!writePictureScene(dir)) {
        std::fprintf(stderr, "cannot write the scene into %s\n", dir);
        return 1;
    }
    return 0;
}
