/*
 * Assembles a small scene in memory and writes it as two files, one with cameras, objects, tracks
 * and lights, the other with the materials. Only names tie the two together: each string in an
 * object's materials list must match a material written to the text file.
 */
#include "tests/pipeline/picture_scene.h"

#include "tools/u3d/u3d_writer.h"

#include <cmath>

bool writePictureScene(const std::string& dir) {
    using namespace u3d;
    U3dFile file;
    file.loopFrames = 60;
    file.ambient = {0.15f, 0.15f, 0.2f};
    U3dCamera& camera = file.cameras.emplace_back();
    camera.eye = {140, 90, 180};
    camera.fov = 60;
    U3dCamera& side = file.cameras.emplace_back();
    side.name = "Camera02";
    side.eye = {-200, 20, 40};
    side.fov = 50;

    U3dObject& turning = file.objects.emplace_back(makeBox("Turning", 30, 0));
    turning.materials = {"red"};
    turning.matrix[9] = -40;
    // A quarter turn about y over the loop.
    const float half = 0.7853982f / 2 * 2;
    turning.rotationKeys = {{{0, 0, 0, 1}, {0}},
                            {{0, std::sin(half / 2), 0, std::cos(half / 2)}, {60}}};

    U3dObject& smooth = file.objects.emplace_back(makeBox("Smooth", 25, 0));
    smooth.materials = {"blue"};
    // Elements 9 and 10 hold the x and y position and agree with the first key below. The last key
    // repeats the first, so the box rises 20 units by frame 30 and is back in place when the loop
    // restarts.
    smooth.matrix[9] = 45;
    smooth.matrix[10] = 10;
    smooth.positionKeys = {{{45, 10, 0}, {0}}, {{45, 30, 0}, {30}}, {{45, 10, 0}, {60}}};

    U3dObject& pane = file.objects.emplace_back();
    pane.name = "Pane";
    pane.vertices = {{-60, -20, 60}, {-60, 30, 60}, {20, -20, 60}, {20, 30, 60}};
    pane.corners = {{0, 0, 0}, {0, 1, 1}, {1, 0, 2}, {1, 1, 3}};
    pane.faces = {{{0, 1, 2}, 7, 0}, {{1, 3, 2}, 7, 0}};
    pane.materials = {"glass"};

    U3dLight& light = file.lights.emplace_back();
    light.position = {150, 200, 250};
    light.colour = {0.9f, 0.85f, 0.8f};
    U3dLight& rim = file.lights.emplace_back();
    rim.name = "Light02";
    rim.position = {-250, -50, 100};
    rim.colour = {0.2f, 0.3f, 0.6f};

    TxmWriter txm;
    txm.material("red").colour(255, 80, 40).shading("Flat");
    txm.material("blue").colour(80, 140, 255).shading("Gouraud");
    txm.material("glass").colour(200, 255, 200, 110).shading("Rien").transp("Alpha").twoSided();
    txm.end();
    const std::vector<uint8_t> text(txm.text().begin(), txm.text().end());
    // The material file is attempted only once the scene file has been written, so a false result
    // can leave the first without the second.
    return writeFile(dir + "/pipeline_scene.u3d", writeU3d(file)) &&
           writeFile(dir + "/pipeline_scene.txm", text);
}
