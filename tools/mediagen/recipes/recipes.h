#pragma once

#include "tools/mediagen/kit/media_set.h"

namespace mediagen {

// One recipe per part of the show; each adds its files to the set under the show's paths.

// "Datas\2d\BruitPeloche.jpg" (tileable film grain) and "Datas\2d\GPic1.jpg" (edge strips).
void addOverlays(MediaSet& set);

// The opening scene's files under "Datas\meshes\nebuleuse\".
void addNebuleuse(MediaSet& set);

// The files of scene Neurones under "Datas\meshes\neurones\" and its pictures under
// "Datas\2d\".
void addNeurones(MediaSet& set);
// The files of scene Plans (empty until the scene is built).
void addPlans(MediaSet& set);
// The files of scene Oeil (empty until the scene is built).
void addOeil(MediaSet& set);
// The files of scene Cils (empty until the scene is built).
void addCils(MediaSet& set);
// The files of scene Ghost (empty until the scene is built).
void addGhost(MediaSet& set);
// Scene Couple's files under "Datas\meshes\Couple\": its two views, weather and texts.
void addCouple(MediaSet& set);
// The files of scene Lettres (empty until the scene is built).
void addLettres(MediaSet& set);
// The files of scene Etoile (empty until the scene is built).
void addEtoile(MediaSet& set);
// The files of scene Colonne (empty until the scene is built).
void addColonne(MediaSet& set);
// Scene Smile's files under "Datas\meshes\Smile\": the morphing face and its backdrop.
void addSmile(MediaSet& set);
// Scene Final's files under "Datas\meshes\Final\": the title, the balls and their light, the
// web address and the end scroll.
void addFinal(MediaSet& set);

// The launcher's 28 files under "Datas\Front\" (skin, mask, action map, highlights, captions).
void addLauncher(MediaSet& set);

} // namespace mediagen
