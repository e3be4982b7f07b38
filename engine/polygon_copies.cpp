/*
 * Builds temporary polygons from pooled records and tears them down by reference count. Attaching
 * a corner raises its count, and releasing a face returns a corner or vertex only when its count
 * falls to zero.
 */
#include "engine/polygon_copies.h"

#include "engine/record_pools.h"

Face* takeCopyFace(RecordPools& pools, const Face& like, uint32_t cornerCount) {
    Face* copy = pools.takeFace(cornerCount);
    copy->material = like.material;
    copy->litColour = like.litColour;
    copy->normal = like.normal;
    copy->planeDistance = like.planeDistance;
    copy->stateFlags = like.stateFlags | kFaceIsCopy;
    copy->edgeFlags = 0;
    copy->next = nullptr;
    return copy;
}

void attachCorner(Face& copy, uint32_t index, Corner* corner) {
    copy.corners[index] = corner;
    ++corner->useCount;
}

Corner* takeCornerCopy(RecordPools& pools, const Corner& corner) {
    Vertex* vertex = pools.takeVertex();
    *vertex = *corner.vertex;
    vertex->useCount = 1;
    Corner* copy = pools.takeCorner();
    *copy = corner;
    copy->vertex = vertex;
    // Stays zero until attachCorner counts the first face; the vertex starts at 1 because this
    // corner already holds it.
    copy->useCount = 0;
    return copy;
}

Face* takeDeepCopy(RecordPools& pools, const Face& face) {
    Face* copy = takeCopyFace(pools, face, face.cornerCount);
    copy->edgeFlags = face.edgeFlags;
    for (uint32_t i = 0; i < face.cornerCount; ++i) {
        attachCorner(*copy, i, takeCornerCopy(pools, *face.corners[i]));
    }
    return copy;
}

void releaseCopyFace(RecordPools& pools, Face* copy) {
    for (uint32_t i = 0; i < copy->cornerCount; ++i) {
        Corner* corner = copy->corners[i];
        // A corner still in use leaves its vertex count alone, because vertices count corners, not
        // faces.
        if (--corner->useCount != 0) continue;
        Vertex* vertex = corner->vertex;
        if (--vertex->useCount == 0) pools.releaseVertex(vertex);
        pools.releaseCorner(corner);
    }
    pools.releaseFace(copy);
}
