// Stand-ins for the drawing stage declared in engine/pipeline.h, so the scene graph links
// and runs (animating, drawing nothing) until the real stage is in. THIS FILE BELONGS TO THE
// PIPELINE/RENDERER WORK: delete each definition here as its real one lands elsewhere in
// engine/, and the file itself once it is empty.

#include "engine/pipeline.h"

void advanceDeformer(SceneObject&, float) {}
void resetDeformer(SceneObject&) {}
void applyDeformer(SceneObject&) {}
void destroyDeformer(Deformer*) {}
void destroyEdgeList(EdgeList*) {}
void destroyRayTree(RayTree*) {}
