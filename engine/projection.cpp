#include "engine/projection.h"

#include "engine/camera.h"
#include "engine/scene.h"

ProjectionView projectionViewOf(const Camera& camera, int32_t frame) {
    const Viewport& v = camera.viewport;
    return {camera.eye, camera.rightRow(), camera.upRow(), camera.forwardRow(),
            v.centreX,  v.centreY,         v.scaleX,       v.scaleY,
            frame};
}

ProjectionView projectionViewOf(const Scene& scene) {
    return projectionViewOf(*scene.currentCamera, scene.frameCounter);
}
