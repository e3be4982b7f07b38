/*
 * Keeps a scene's cameras, lights, objects, materials and callbacks in linked lists and plays them
 * frame by frame. New entries go to the head, so a walk or name search meets the latest addition
 * first, and a search without a match gives null. The per-frame update animates first, then draws
 * through the renderer, runs the callbacks and finally rewinds when the loop length is reached.
 * While it runs, the scene is the current one and its view is pushed on the renderer; both are put
 * back before it returns.
 */
#include "engine/scene.h"

#include "engine/engine.h"
#include "engine/pipeline.h"
#include "platform/errors.h"
#include "platform/frame.h"

#include <new>

namespace {
const char* const kOutOfMemory = "Ya plus de mémoire mon loire!";
const char* const kDefaultName = "Default";

// The link is read before the delete, since the node that holds it is gone afterwards. Taking the
// link as a member pointer lets one loop serve lists chained by next and by nextSibling.
template <typename T> void deleteList(T* head, T* T::*link) {
    while (head) {
        T* next = head->*link;
        delete head;
        head = next;
    }
}
} // namespace

Scene::Scene() {
    view.viewport = viewportForScreen(screenWidth, screenHeight);
    currentScene = this;
    addCamera(new Camera());
    // Head insertion has just put the new camera first, so the list head is that camera.
    currentCamera = cameras;
    findOrCreateMaterial(kDefaultName);
}

Scene::~Scene() {
    deleteList(cameras, &Camera::next);
    // Only top-level objects are chained here; each one's destructor deletes its own children.
    deleteList(objects, &SceneObject::nextSibling);
    deleteList(materials, &Material::next);
    deleteList(lights, &Light::next);
    deleteList(callbacks, &SceneCallback::next);
    // A destroyed scene cannot stay current.
    if (currentScene == this) currentScene = nullptr;
}

Material* Scene::findMaterial(const std::string& name) const {
    for (Material* m = materials; m; m = m->next)
        if (m->name == name) return m;
    return nullptr;
}

// Reuses a material of that name if there is one, so repeated calls with one name share a single
// material and a change to it shows wherever it is used.
Material* Scene::findOrCreateMaterial(const std::string& name) {
    if (Material* found = findMaterial(name)) return found;
    Material* material = new (std::nothrow) Material(name);
    if (!material) fatalError(kOutOfMemory);
    material->next = materials;
    materials = material;
    return material;
}

Camera* Scene::findCamera(const std::string& name) const {
    for (Camera* c = cameras; c; c = c->next)
        if (c->name == name) return c;
    return nullptr;
}

Camera* Scene::selectCamera(const std::string& name) {
    currentCamera = findCamera(name);
    return currentCamera;
}

// Counts from the newest camera: after A and then B are added to a fresh scene, 0 is B, 1 is A and
// 2 is the default one. An index past the end gives null.
Camera* Scene::cameraAt(uint32_t index) const {
    Camera* c = cameras;
    for (uint32_t i = 0; c && i < index; ++i)
        c = c->next;
    return c;
}

// The object must not be null. With duplicate names the first match in depth-first order wins, so
// a parent hides a descendant of the same name.
SceneObject* findInSubtree(SceneObject* object, const std::string& name) {
    if (object->name == name) return object;
    for (SceneObject* child = object->firstChild; child; child = child->nextSibling)
        if (SceneObject* found = findInSubtree(child, name)) return found;
    return nullptr;
}

SceneObject* Scene::findObject(const std::string& name) const {
    for (SceneObject* o = objects; o; o = o->nextSibling)
        if (SceneObject* found = findInSubtree(o, name)) return found;
    return nullptr;
}

Light* Scene::findLight(const std::string& name) const {
    for (Light* l = lights; l; l = l->next)
        if (l->name == name) return l;
    return nullptr;
}

void Scene::addCamera(Camera* camera) {
    camera->next = cameras;
    cameras = camera;
}

void Scene::addLight(Light* light) {
    light->next = lights;
    lights = light;
}

// Overwrites nextSibling, so the object must not already be in this list or in a parent's child
// list: the rest of that list would be cut off.
void Scene::addObject(SceneObject* object) {
    object->nextSibling = objects;
    objects = object;
}

void Scene::addCallback(const std::string& name, SceneCallbackFunction function) {
    callbacks = new SceneCallback{name, function, callbacks};
}

void Scene::setOverbrightAll(int32_t value) {
    for (Material* m = materials; m; m = m->next)
        m->overbright = value;
}

// Walks the top-level list only; child objects keep their own value.
void Scene::setEnvironmentMapAll(uint32_t value) {
    for (SceneObject* o = objects; o; o = o->nextSibling)
        o->environmentMap = value;
}

void Scene::setDrawModeAll(uint32_t value) {
    for (SceneObject* o = objects; o; o = o->nextSibling)
        o->drawMode = value;
}

void Scene::update(float deltaFrames) {
    Scene* previous = setCurrentScene(this);

    time += deltaFrames;
    for (Camera* c = cameras; c; c = c->next)
        c->update(deltaFrames);
    for (Light* l = lights; l; l = l->next)
        l->update(deltaFrames);
    // Null stands for no parent, so a top-level object's local matrix becomes its world matrix.
    // Objects that don't count as animated keep the matrices and positions they already have.
    for (SceneObject* o = objects; o; o = o->nextSibling)
        if (o->isAnimated()) o->update(deltaFrames, nullptr);

    // Without a current camera (a name no camera has was selected) nothing is drawn.
    Camera* camera = currentCamera;
    if (camera) {
        camera->prepareView();
        // The viewport has to be copied before setRendererView passes the view on, or the frame
        // would be drawn with the previous camera's.
        view.viewport = camera->viewport;
    }
    pushRendererView();
    setRendererView(view);
    // A hidden frame's objects would be lit, projected and clipped for a drawing that goes
    // nowhere: nothing of that outlives the frame.
    if (camera && !framesHidden()) {
        for (SceneObject* o = objects; o; o = o->nextSibling) {
            if (o->isHidden()) continue;
            // The world matrix is already this frame's, because the objects were animated above.
            if (camera->isBoxVisible(o->cornerBox, o->worldMatrix, kAllClipPlanes) == kBoxInvisible)
                continue;
            drawObject(*this, *o);
        }
    }
    flushRenderer();
    releaseRendererFrame();

    // The callbacks run after the flush but before the view is popped, so they still find this
    // scene current and its view in place.
    for (SceneCallback* c = callbacks; c; c = c->next)
        c->function(deltaFrames, 0);

    // Counted up after the drawing, so all objects of one frame are drawn under the same number.
    ++frameCounter;
    // The rewind drops any overshoot: with loopFrames 100, time 99.5 and a step of 1, time reaches
    // 100.5 and goes back to 0, not 0.5. The frame has been drawn by then, so the rewound state is
    // first seen, one step further on, in the next update.
    if (static_cast<float>(loopFrames) <= time) reset();

    popRendererView();
    setCurrentScene(previous);
}

void Scene::reset() {
    time = 0;
    for (Camera* c = cameras; c; c = c->next)
        c->reset();
    for (Light* l = lights; l; l = l->next)
        l->reset();
    for (SceneObject* o = objects; o; o = o->nextSibling)
        if (o->isAnimated()) o->reset(nullptr);
}
