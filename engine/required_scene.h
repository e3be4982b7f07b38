#pragma once

class Scene;

// How a scene of the show reads its scene file (.u3d): call this instead of Scene::loadScene.
// A file that is missing or damaged (cut short, flipped bytes, an unknown chunk) ends the
// show through the fatal report, naming the file, instead of letting the scene play without
// its meshes. Scene::loadScene itself only answers with its result, for the loader's tests,
// fuzzer and tools.
void loadRequiredScene(Scene& scene, const char* path);
