#pragma once

// Oeil's transition: the screen as a 31 × 31 grid of points carrying an eye picture, which
// kicks throw out of place (in rows, in columns, in a ripple) and which then relax back, an
// eighth of the way each frame; at last it bulges towards the viewer and fades away.

#include "engine/camera.h"
#include "engine/screen_quad.h"

#include <vector>

struct Material;
struct Texture;

constexpr int kEyeGridSide = 31; // points a side; 30 × 30 cells

struct GridPoint {
    Vec3 target;  // where it rests
    Vec3 current; // where the kicks left it
    float screenX, screenY, depth;
    float alpha;
    float s, t; // texture coordinates
};

class EyeGrid {
  public:
    // The picture (linear, repeating), the material "Mat" (alpha-blended, Gouraud so each
    // point's alpha shows), the camera "tmp" and the points, each at rest where it covers its
    // place on the screen.
    EyeGrid();
    ~EyeGrid();
    EyeGrid(const EyeGrid&) = delete;
    EyeGrid& operator=(const EyeGrid&) = delete;

    // Projects and relaxes every point, fades when fading, draws the 30 × 30 cells.
    void update(float seconds);

    // The kicks, each with a phase in [0, pi]: the rows or the columns thrown by waves
    // strongest at one edge of the screen, or a ripple from the middle.
    void rowsKick(float phase);
    void columnsKick(float phase);
    void ripple(float phase);
    // The middle pushed towards the viewer for good; from now the points relax half as fast
    // and, once fading, the grid fades out over `seconds`.
    void bulge(float seconds);

    ScreenQuad quad;
    Material* material;            // "Mat", owned
    Texture* texture;              // one reference held
    Camera camera;                 // "tmp"
    std::vector<GridPoint> points; // row by row
    float divisor = 8.0f;
    float alpha = 1.0f;
    float alphaSpeed = 0.0f;
    float lowest = 1e19f; // the lowest and highest resting depth after the bulge
    float highest = -1e19f;
    bool fading = false;

  private:
    GridPoint& at(int row, int column) {
        return points[static_cast<size_t>(row * kEyeGridSide + column)];
    }
    // Rows or columns: e from the row (or the column), the waves along the rows.
    void lineKick(float phase, bool columns);
};
