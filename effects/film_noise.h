#pragma once

// An old-film grain over the whole viewport: the repeating grain picture jumps to a new place
// every frame and flickers between half and full intensity.

// The grain picture, its material and quad, shared by every FilmNoise of the show.
void createFilmNoiseOverlay();
void releaseFilmNoiseOverlay();

class FilmNoise {
  public:
    void draw(float seconds);

    float time = 0.0f;
    float intensity = 1.0f;
};
