#pragma once

// The show's order of scenes, as runShow drives it.

class TaskList;

// Show time at which the last scene ends the show.
constexpr double kShowSeconds = 197.836;

// Every scene's load, in the order the show needs them (Nebuleuse has none).
void loadShowScenes();
// The first scene's set-up, which puts the first task into the main list.
void startFirstScene(TaskList* mainTasks);
// The scene whose main-loop task bears this name ("NebMainLoop": "Nebuleuse"), or null.
const char* sceneOfMainLoop(const char* taskName);
// Every scene's release without a list: frees what each scene still holds, starts nothing.
void releaseShowScenes();
