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
// Scene Plans' files under "Datas\meshes\Plans\": the corridor, the clock, the bands and the
// credits, and the members' portraits under "Datas\meshes\Cache1\".
void addPlans(MediaSet& set);
// Scene Oeil's files under "Datas\meshes\Oeil\": the morphing eyeball, its words and titles,
// and the eye picture of its transition.
void addOeil(MediaSet& set);
// Scene Cils' files under "Datas\meshes\Cils\": the lashes' light, the tunnel, the glows and
// the drifting words.
void addCils(MediaSet& set);
// Scene Ghost's files under "Datas\meshes\Ghost\": the room of pipes with the figure, the
// lightning and its sparks, the side bars.
void addGhost(MediaSet& set);
// Scene Couple's files under "Datas\meshes\Couple\": its two views, weather and texts.
void addCouple(MediaSet& set);
// Scene Lettres' files under "Datas\meshes\Lettres\": the thirteen letters, all of them
// together, their metal and the group's address.
void addLettres(MediaSet& set);
// Scene Etoile's files under "Datas\meshes\Etoile\": the star and the 24 greeting logos.
void addEtoile(MediaSet& set);
// Scene Colonne's files under "Datas\meshes\Colonne\": the column with its cameras, its stone,
// its light lines and the sky behind it.
void addColonne(MediaSet& set);
// Scene Smile's files under "Datas\meshes\Smile\": the morphing face and its backdrop.
void addSmile(MediaSet& set);
// Scene Final's files under "Datas\meshes\Final\": the title, the balls and their light, the
// web address and the end scroll.
void addFinal(MediaSet& set);

// The launcher's 28 files under "Datas\Front\" (skin, mask, action map, highlights, captions).
void addLauncher(MediaSet& set);

} // namespace mediagen
