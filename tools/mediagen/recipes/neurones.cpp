#include "engine/math3d.h"
#include "tools/mediagen/recipes/recipes.h"

#include "tools/mediagen/kit/paint.h"
#include "tools/mediagen/recipes/neurones_parts.h"
#include "tools/u3d/u3d_writer.h"

#include <cmath>

namespace mediagen {

namespace {

const std::string kDir = "Datas\\meshes\\neurones\\";

// The cavity's wall, drawn unlit and added (a dark backdrop for the impulses that leaves the
// scrolling text columns drawn before the network visible): violet flesh under a web of paler
// veins. Tiles both ways.
Picture tissue() {
    const int size = 256;
    Picture pic(size, size);
    Mask flesh = tileableNoise(size, size, 4, 4, 51);
    Mask veins = tileableNoise(size, size, 5, 3, 52);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float ridge = 1.0f - std::fabs(2.0f * veins.at(x, y) - 1.0f);
            const float vein = std::pow(ridge, 10.0f);
            pic.at(x, y) = mix({0.05f, 0.02f, 0.07f}, {0.2f, 0.06f, 0.16f}, flesh.at(x, y)) +
                           Colour{0.25f, 0.12f, 0.4f} * vein;
        }
    return pic;
}

// A cell body's membrane: bright blue, mottled, with fine granules. Tiles both ways.
Picture soma() {
    const int size = 128;
    Picture pic(size, size);
    Mask mottle = tileableNoise(size, size, 4, 3, 53);
    Mask granules = tileableNoise(size, size, 16, 2, 54);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float g = std::pow(granules.at(x, y), 5.0f) * 2.5f;
            pic.at(x, y) = Colour{0.45f, 0.75f, 1.0f} * (0.75f + 0.45f * mottle.at(x, y)) +
                           Colour{0.8f, 0.95f, 1.0f} * g;
        }
    return pic;
}

// A nerve fibre: deep blue strands along the fibre and one bright pulse across it; v runs
// along the fibre, so scrolling v sends the pulses travelling. Tiles both ways.
Picture nerve() {
    const int width = 32, height = 128;
    Picture pic(width, height);
    for (int y = 0; y < height; ++y) {
        const float v = (y + 0.5f) / height;
        const float d = std::remainder(v - 0.5f, 1.0f);
        const float pulse = std::exp(-d * d / 0.004f);
        for (int x = 0; x < width; ++x) {
            const float u = (x + 0.5f) / width;
            const float strand =
                0.75f + 0.25f * std::sin(kTwoPi * 4 * u + 2 * std::sin(kTwoPi * v));
            pic.at(x, y) = Colour{0.2f, 0.42f, 0.85f} * strand + Colour{0.8f, 1.0f, 1.0f} * pulse;
        }
    }
    return pic;
}

// The cells and nerves are lit by "MainL" (Gouraud), the wall is not: it is added over the
// text columns behind the network. The nerve is created
// last by the scene file, so it is the head of the list; this file creates no name after it.
std::string materialFile() {
    u3d::TxmWriter txm;
    txm.comment("neuro.txm: the cavity (unlit), the cell bodies and the nerves (lit by MainL)");
    for (const char* picture : {"tissu.jpg", "soma.jpg", "nerf.jpg"})
        txm.tileTex().open(kDir + picture);
    txm.material("Tissu").tex1(kDir + "tissu.jpg").transp("Add").shading("Rien");
    txm.material("Soma").tex1(kDir + "soma.jpg").shading("Gouraud");
    txm.material("Nerf").tex1(kDir + "nerf.jpg").shading("Gouraud");
    txm.end();
    return txm.text();
}

} // namespace

void addNeuronesMaterials(MediaSet& set) {
    set.addText(kDir + "neuro.txm", materialFile());
    set.add(kDir + "tissu.jpg", encodeTextureJpeg(tissue()));
    set.add(kDir + "soma.jpg", encodeTextureJpeg(soma()));
    set.add(kDir + "nerf.jpg", encodeTextureJpeg(nerve()));
}

void addNeurones(MediaSet& set) {
    set.add(kDir + "Neur_dem.u3d", neuronesSceneFile());
    addNeuronesMaterials(set);
    addNeuronesFlare(set);
    addNeuronesTexts(set);
}

} // namespace mediagen
