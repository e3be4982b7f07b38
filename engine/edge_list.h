#pragma once

// The flagged edges of a mesh with the neighbouring face of each, for outlines (every
// edge), silhouettes (edges between a face turned to the camera and one turned away) and
// quads pulled out of the edges away from a point (light shafts, shadow fins).

#include "engine/math3d.h"
#include "engine/mesh.h"

#include <vector>

struct SceneObject;

struct Edge {
    Vertex* a;
    Vertex* b;
    Face* owner;
    Face* neighbour; // the first other face that uses both ends, or none
    Rgba colourA{1, 1, 1, 1};
    Rgba colourB{1, 1, 1, 1};
};

enum EdgeDrawMode : int {
    kEdgesAll = 0,        // every edge as a line (inside a line batch)
    kEdgesSilhouette = 1, // border edges and edges where the facing changes
    kEdgesExtruded = 2,   // quads pulled away from the pull point, submitted as faces
};

struct EdgeList {
    SceneObject* object = nullptr;
    std::vector<Edge> edges;
    Vec3 pullPoint{0, 0, 0};
    float pullLength = 0;

    void setEdgeColours(Rgba colour);
    // `material` is used by kEdgesExtruded only.
    void drawEdges(int mode, Material* material);
};

// A new list from the object's faces and edge flags (the caller replaces the old one).
EdgeList* buildEdgeList(SceneObject& object);
