#include "tools/mediagen/recipes/recipes.h"

#include "tools/mediagen/kit/font.h"
#include "tools/mediagen/kit/paint.h"

#include <cmath>
#include <set>
#include <stdexcept>

namespace mediagen {

namespace {

// The launcher window: 540 × 320 pixels (its two maps are 172,800 bytes each).
constexpr int kWidth = 540, kHeight = 320;
constexpr int kPanelInset = 4, kPanelCorner = 30;
constexpr float kPanelOpacity = 0.92f; // a hint of the desktop shows through the body
constexpr uint8_t kBodyCode = 1;       // the action map's value for the draggable body
const std::string kDir = "Datas\\Front\\";

struct Button {
    const char* key;   // our name for the button
    int hitCode;       // its value in the action map
    int x, y, w, h;    // highlight picture: position in the window and size
    const char* label; // text drawn on the skin
};

// Positions are the launcher's; sizes and labels are ours. The start button's place is also
// the caption slot, so every caption picture has the start button's size.
const Button kButtons[] = {
    {"start", 128, 190, 152, 140, 60, "START"},
    {"1024", 131, 22, 113, 130, 40, "1024 x 768"},
    {"800", 130, 33, 72, 120, 44, "800 x 600"},
    {"640", 129, 73, 52, 110, 24, "640 x 480"},
    {"zumaro", 132, 421, 189, 110, 40, "zumaro web"},
    {"txt", 133, 384, 238, 130, 30, "read me"},
    {"brelune", 134, 344, 275, 170, 36, "brelune web"},
    {"quit", 135, 350, 140, 120, 30, "quit"},
    {"mono", 136, 330, 85, 150, 24, "stereo / mono"},
    {"bpp", 137, 310, 65, 150, 20, "32 / 16 bits"},
    {"nfo", 138, 346, 110, 150, 28, "nfo"},
};

const Button& button(const std::string& key) {
    for (const Button& b : kButtons)
        if (key == b.key) return b;
    throw std::logic_error("no launcher button " + key);
}

// Inside the rounded panel: 1 inside, 0 outside, a one-pixel soft rim.
float panelCoverage(int x, int y) {
    float px = x + 0.5f, py = y + 0.5f;
    float l = kPanelInset + kPanelCorner, r = kWidth - kPanelInset - kPanelCorner;
    float t = kPanelInset + kPanelCorner, b = kHeight - kPanelInset - kPanelCorner;
    float dx = std::fmax(0.0f, std::fmax(l - px, px - r));
    float dy = std::fmax(0.0f, std::fmax(t - py, py - b));
    float outside = std::hypot(dx, dy) - kPanelCorner;
    return std::fmin(1.0f, std::fmax(0.0f, 0.5f - outside));
}

class SkinPainter {
  public:
    SkinPainter() : font_("DejaVuSans-Bold.ttf"), title_("DejaVuSerif-Bold.ttf") {}

    // The window with the given buttons lit; without the start label when `withStartLabel`
    // is false (the caption pictures take its place).
    Picture render(const std::set<std::string>& lit, bool withStartLabel = true) const {
        Picture pic(kWidth, kHeight);
        fillVerticalGradient(pic, {0.16f, 0.18f, 0.26f}, {0.05f, 0.05f, 0.09f});
        Mask grain = tileableNoise(kWidth, kHeight, 16, 3, 51);
        for (size_t i = 0; i < pic.pixels.size(); ++i)
            pic.pixels[i] = pic.pixels[i] * (0.85f + 0.3f * grain.values[i]);
        addGlow(pic, 260, 182, 120, {0.1f, 0.12f, 0.25f}, 1.5f);
        Mask title = fitText(title_, "ZUMARO", 260, 48, 2);
        addMask(pic, title, 250, 10, {0.28f, 0.3f, 0.42f});
        for (const Button& b : kButtons) {
            bool isStart = std::string(b.key) == "start";
            if (isStart) plate(pic, b);
            if (isStart && !withStartLabel) continue;
            label(pic, b, lit.count(b.key) > 0);
        }
        return pic;
    }

    // A caption in the start button's place.
    Picture caption(const std::string& text) const {
        const Button& s = button("start");
        Picture pic = crop(render({}, false), s.x, s.y, s.w, s.h);
        Mask ink = fitText(font_, text, s.w, s.h, 10);
        addMask(pic, glowOf(ink), 0, 0, {0.05f, 0.15f, 0.25f});
        paintMask(pic, ink, 0, 0, {0.6f, 0.9f, 1.0f});
        return pic;
    }

  private:
    // A soft halo around text that dies out before the picture's border, so a highlight or
    // caption shows no box where it is pasted over the skin.
    static Mask glowOf(const Mask& ink) {
        Mask glow = blur(ink, 1);
        fadeBorder(glow, 6);
        return glow;
    }

    static void plate(Picture& pic, const Button& b) {
        Mask m(b.w, b.h);
        for (int y = 0; y < b.h; ++y)
            for (int x = 0; x < b.w; ++x) {
                float u = (x + 0.5f - b.w / 2.0f) / (b.w / 2.0f - 3);
                float v = (y + 0.5f - b.h / 2.0f) / (b.h / 2.0f - 3);
                float d = std::pow(std::fabs(u), 4.0f) + std::pow(std::fabs(v), 4.0f);
                m.at(x, y) = std::fmin(1.0f, std::fmax(0.0f, (1.0f - d) * 8.0f));
            }
        paintMask(pic, m, b.x, b.y, {0.1f, 0.12f, 0.2f});
    }

    void label(Picture& pic, const Button& b, bool lit) const {
        Mask ink = fitText(font_, b.label, b.w, b.h, 3);
        if (lit) {
            addMask(pic, glowOf(ink), b.x, b.y, {0.45f, 0.2f, 0.02f});
            paintMask(pic, ink, b.x, b.y, {1.0f, 0.75f, 0.3f});
        } else {
            paintMask(pic, ink, b.x, b.y, {0.5f, 0.55f, 0.68f});
        }
    }

    Font font_, title_;
};

Picture highlight(const SkinPainter& painter, const std::set<std::string>& lit,
                  const std::string& place) {
    const Button& b = button(place);
    return crop(painter.render(lit), b.x, b.y, b.w, b.h);
}

Bytes launcherJpeg(const Picture& pic) { return encodeJpeg(pic, 90, false); }

} // namespace

void addLauncher(MediaSet& set) {
    SkinPainter painter;
    set.add(kDir + "skin.jpg", launcherJpeg(painter.render({})));

    Mask opacity(kWidth, kHeight), action(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            float c = panelCoverage(x, y);
            opacity.at(x, y) = c * kPanelOpacity;
            action.at(x, y) = c >= 0.5f ? kBodyCode / 255.0f : 0.0f;
        }
    // Later buttons win where two highlight pictures overlap (640 over 800 over 1024).
    for (const Button& b : kButtons) {
        fillRect(opacity, b.x, b.y, b.x + b.w, b.y + b.h, 1.0f);
        fillRect(action, b.x, b.y, b.x + b.w, b.y + b.h, b.hitCode / 255.0f);
    }
    set.add(kDir + "mask.raw", encodeRaw(opacity));
    set.add(kDir + "Action.raw", encodeRaw(action));

    for (const Button& b : kButtons) {
        std::string name = std::string(b.key) == "start" ? "txt_Gorange.jpg"
                                                         : "ecl_" + std::string(b.key) + ".jpg";
        set.add(kDir + name, launcherJpeg(highlight(painter, {b.key}, b.key)));
    }
    set.add(kDir + "ecl_640_800.jpg", launcherJpeg(highlight(painter, {"640", "800"}, "640")));
    set.add(kDir + "ecl_800_1024.jpg", launcherJpeg(highlight(painter, {"800", "1024"}, "800")));

    const std::pair<const char*, const char*> captions[] = {
        {"txt_640.jpg", "640 x 480"},
        {"txt_800.jpg", "800 x 600"},
        {"txt_1024.jpg", "1024 x 768"},
        {"txt_zumaro.jpg", "the demo\non the web"},
        {"txt_txt.jpg", "read\nzumaro_en"},
        {"txt_brelune.jpg", "Brelune\non the web"},
        {"txt_quit.jpg", "quit"},
        {"txt_stereo.jpg", "sound:\nstereo"},
        {"txt_mono.jpg", "sound:\nmono"},
        {"txt_32bpp.jpg", "colours:\n32 bits"},
        {"txt_16bpp.jpg", "colours:\n16 bits"},
        {"txt_nfo.jpg", "read\nthe nfo"},
    };
    for (const auto& [name, text] : captions)
        set.add(kDir + name, launcherJpeg(painter.caption(text)));
}

} // namespace mediagen
