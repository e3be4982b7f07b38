#pragma once

// The drawing stage as the scene graph sees it: the vertex pipeline (back faces, lighting,
// projection, submission), the Renderer's frame and view-state operations, and the
// records the scene graph owns but the pipeline builds (deformer, edge list, ray tree).
// Implemented by the pipeline and renderer files of this folder.

#include <cstdint>

class Scene;
struct SceneObject;
struct Camera;
struct Material;
struct RenderBucket;
struct ViewState;
struct Deformer;
struct EdgeList;
struct RayTree;

// Renderer life cycle: created by startEngine with room for `sortedCapacity` transparent
// polygons per frame, destroyed by stopEngine.
void createRenderer(int sortedCapacity);
void destroyRenderer();

// Moves the material to the bucket of its current state (the material parser calls it).
void registerMaterial(Material& material);
// One more material uses `bucket` (a copied material shares the original's bucket).
void addBucketUser(RenderBucket* bucket);

// The Renderer's view-state stack around one scene's frame.
void pushRendererView();
void setRendererView(const ViewState& view);
void popRendererView();

// One visible top-level object of a frame, in this order.
void markBackFaces(SceneObject& object, const Camera& camera);        // recursive
void lightObject(const Scene& scene, SceneObject& object);            // this object only
void environmentCoordinates(const Scene& scene, SceneObject& object); // this object only
void submitObject(const Scene& scene, SceneObject& object);           // recursive
// All four with the scene's current camera, the faces of a plain mesh in one pass.
void drawObject(const Scene& scene, SceneObject& object);

// Draws everything submitted this frame, then returns the frame's records to the pools.
void flushRenderer();
void releaseRendererFrame();

// The bones of an object: advance (or reset) them, then let them place the vertices
// (object-space and world positions of the vertices they influence).
void advanceDeformer(SceneObject& object, float deltaFrames);
void resetDeformer(SceneObject& object);
void applyDeformer(SceneObject& object);
void destroyDeformer(Deformer* deformer);
void destroyEdgeList(EdgeList* edgeList);
void destroyRayTree(RayTree* rayTree);
