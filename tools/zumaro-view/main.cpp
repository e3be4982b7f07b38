// zumaro-view: plays one scene file on its own, with its cameras and animation, for people
// who make or check scene files.

#include "app/capture.h"
#include "app/gl_setup.h"
#include "data/archive_manager.h"
#include "data/texture.h"
#include "data/texture_cache.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "platform/errors.h"
#include "platform/events.h"
#include "platform/frame.h"
#include "platform/system.h"
#include "platform/window.h"
#include "timing/clock.h"
#include "timing/show_times.h"
#include "tools/zumaro-view/view_options.h"

#include <cstdio>
#include <memory>

namespace {

constexpr uint32_t kSceneTextureFlags =
    TextureFlags::Linear | TextureFlags::MipmapLinear; // as the scenes
constexpr int kColourBits = 32;
constexpr int kDepthBits = 32;

// The camera after `current` in the scene's list, wrapping to the head.
Camera* nextCamera(Scene& scene) {
    // With no current camera the head is taken as well. The result is null only for an empty list,
    // and handleKey reads the name at once, so the scene must hold at least one camera.
    Camera* current = scene.currentCamera;
    Camera* next = current && current->next ? current->next : scene.cameras;
    return next;
}

// Carries key presses from the event handlers to the main loop. paused lasts until the next
// toggle, while stepOnce is cleared by the loop on every pass.
struct Playback {
    bool paused = false;
    bool stepOnce = false;
    bool quit = false;
};

void handleKey(char key, Scene& scene, Playback& playback) {
    switch (key) {
    case 'c':
        scene.currentCamera = nextCamera(scene);
        std::printf("camera %s\n", scene.currentCamera->name.c_str());
        break;
    case 'p':
        playback.paused = !playback.paused;
        break;
    case 'n':
        // Has an effect only while paused, and several presses within one poll still give a single
        // step.
        playback.stepOnce = true;
        break;
    case 'r':
        // Calls the Scene's own reset, unlike scene.reset() at the end of main, which acts on the
        // unique_ptr and destroys the scene.
        scene.reset();
        break;
    default:
        break;
    }
}

// Drains the queue until None, so events behind a close request are still handled before the loop
// in main sees quit.
void pollEvents(Scene& scene, Playback& playback) {
    for (;;) {
        const platform::WindowEvent event = platform::nextWindowEvent();
        if (event == platform::WindowEvent::None) return;
        if (event == platform::WindowEvent::Close || event == platform::WindowEvent::EscapeUp) {
            playback.quit = true;
        } else if (event == platform::WindowEvent::Other ||
                   event == platform::WindowEvent::ToolKeyUp) {
            handleKey(platform::lastOtherKey(), scene, playback);
        }
    }
}

void openFiles(const ViewOptions& options) {
    if (options.archivePath.empty()) return;
    if (!archiveManager()) setArchiveManager(std::make_unique<ArchiveManager>());
    // A failed open is only reported, and the viewer carries on. main calls this before loading
    // the scene, so that the archive is in place for the first read.
    if (!archiveManager()->openArchive(options.archivePath)) {
        std::fprintf(stderr, "zumaro-view: cannot open the archive %s; reading loose files\n",
                     options.archivePath.c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    ViewOptions options;
    // Options are parsed before the platform starts, so the help and usage errors need no window.
    // Bad arguments exit with status 2.
    switch (parseViewOptions(argc, argv, options)) {
    case ViewParse::ExitOk:
        return 0;
    case ViewParse::ExitError:
        return 2;
    case ViewParse::Run:
        break;
    }
    if (!platform::startPlatform()) fatalError(platform::lastError());
    const platform::WindowRequest request = {"zumaro-view", options.width, options.height,
                                             kColourBits, kDepthBits};
    if (!platform::createWindow(request)) fatalError(platform::lastError());
    startEngine(static_cast<float>(options.width), static_cast<float>(options.height));
    setUpShowGl(options.width, options.height);
    openFiles(options);

    auto scene = std::make_unique<Scene>();
    // A false result only warns; playback goes on with whatever the scene holds by then.
    if (!scene->loadScene(options.scenePath.c_str())) {
        std::fprintf(stderr, "zumaro-view: %s was not read to its end\n",
                     options.scenePath.c_str());
    }
    if (!options.materialPath.empty() &&
        !scene->loadMaterials(options.materialPath.c_str(), kSceneTextureFlags)) {
        std::fprintf(stderr, "zumaro-view: no material file %s\n", options.materialPath.c_str());
    }
    textureCache().uploadAll();
    // The file's first camera is the last one put at the head of the list before "Default".
    if (!options.cameraName.empty()) {
        if (!scene->selectCamera(options.cameraName)) {
            std::fprintf(stderr, "zumaro-view: no camera %s\n", options.cameraName.c_str());
            return 2;
        }
    } else {
        Camera* first = scene->cameras;
        // Stops at the last camera but one. In a list C, B, A, Default it ends on A; if Default
        // stands alone, Default itself is chosen.
        while (first && first->next && first->next->next)
            first = first->next;
        if (first) scene->currentCamera = first;
    }

    if (!options.captureDir.empty() && !startCapture(options.captureDir.c_str(), options.captureFps,
                                                     options.width, options.height)) {
        fatalError("cannot make the capture directory");
    }
    demoClock.init();
    const double start = demoClock.now();
    // Starting last at start makes the first delta cover only the time since the clock was read,
    // not the loading before it.
    double last = start;
    Playback playback;
    while (!playback.quit) {
        const double now = demoClock.now();
        // The default of -1 means no limit. Time spent paused counts too, since the test uses the
        // clock and not the animation position.
        if (options.untilSeconds >= 0 && now - start >= options.untilSeconds) break;
        float delta = static_cast<float>(now - last) * kAnimationFramesPerSecond;
        // Updated even while paused, so that resuming after ten seconds does not make the
        // animation jump by ten seconds.
        last = now;
        // delta is in animation frames, not seconds, so a step is exactly 1. At 0 the scene is
        // still updated and presented, which lets a camera change show during a pause.
        if (playback.paused) delta = playback.stepOnce ? 1.0f : 0.0f;
        playback.stepOnce = false;
        clearFrame();
        scene->update(delta);
        presentFrame();
        pollEvents(*scene, playback);
    }
    if (capturing()) {
        std::printf("%ld frames in %s\n", capturedFrames(), options.captureDir.c_str());
        stopCapture();
    }
    // Teardown runs in the reverse order of set-up: the scene goes first, while GL and the engine
    // are still up, and the window last.
    scene.reset();
    tearDownShowGl();
    stopEngine();
    platform::destroyWindow();
    return 0;
}
