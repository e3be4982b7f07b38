// Many small batches for llvmpipe's rasterizer threads: each triangle is sent on its own, so
// the next batch starts while the last is being rasterized and fences are freed moment after
// moment. Under the fence probe, flush_storm shows the driver's fence race within seconds;
// flush_storm_guarded, the same program with the platform's pthread_mutex_destroy linked in,
// shows it cured.
// Usage: flush_storm [--seconds S]
#include <SDL.h>
#include <SDL_opengl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kSide = 64;
constexpr int kBatchesPerRound = 64;
constexpr double kDefaultSeconds = 5.0;

void drawTriangle(int batch) {
    glBegin(GL_TRIANGLES);
    glColor3f(static_cast<float>(batch) / kBatchesPerRound, 0.5f, 0.0f);
    glVertex2f(-1.0f, -1.0f);
    glVertex2f(1.0f, -1.0f);
    glVertex2f(0.0f, 1.0f);
    glEnd();
}

} // namespace

int main(int argc, char** argv) {
    double seconds = kDefaultSeconds;
    if (argc == 3 && std::strcmp(argv[1], "--seconds") == 0) {
        seconds = std::atof(argv[2]);
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: flush_storm [--seconds S]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_Window* window = SDL_CreateWindow("flush storm", 0, 0, kSide, kSide, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "flush_storm: no GL context: %s\n", SDL_GetError());
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    long batches = 0;
    while (Clock::now() < end) {
        for (int batch = 0; batch < kBatchesPerRound; ++batch, ++batches) {
            drawTriangle(batch);
            glFlush();
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    std::printf("%ld batches\n", batches);
    return 0;
}
