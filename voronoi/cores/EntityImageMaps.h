// Maps from the entities of a source diagram to their counterparts in a new diagram, one per kind,
// with the source entities kept in the order in which they were first mapped.
#pragma once

#include <unordered_map>
#include <vector>

namespace Q {
namespace CoreTier {

class PCell;
class PFace;
class PLoop;
class PPartialEdge;
class PEdge;
class PVertex;
class VCellCore;
class VFaceCore;
class VLoopCore;
class VPartialEdgeCore;
class VEdgeCore;
class VVertexCore;

template <class Source, class Image>
class ImageMap {
public:
    void add(const Source* source, Image* image)
    {
        if (m_images.emplace(source, image).second) {
            m_sources.push_back(source);
        }
    }
    bool contains(const Source* source) const { return m_images.count(source) != 0; }
    // The image of source; null for null and for entities that were not mapped.
    Image* imageOf(const Source* source) const
    {
        const auto it = m_images.find(source);
        return it != m_images.end() ? it->second : nullptr;
    }
    // The mapped source entities, in the order they were added.
    const std::vector<const Source*>& sources() const { return m_sources; }

private:
    std::unordered_map<const Source*, Image*> m_images;
    std::vector<const Source*> m_sources;
};

struct EntityImageMaps {
    ImageMap<PCell, VCellCore> cells;
    ImageMap<PFace, VFaceCore> faces;
    ImageMap<PLoop, VLoopCore> loops;
    ImageMap<PPartialEdge, VPartialEdgeCore> partialEdges;
    ImageMap<PEdge, VEdgeCore> edges;
    ImageMap<PVertex, VVertexCore> vertices;
};

// Link the images of the mapped vertices, edges, partial edges and faces as their sources are linked;
// links to unmapped entities become null and the dual links are copied unchanged. Loops and cells are
// left to the caller, whose rules for them differ (a sub-diagram may lack a loop's first partial edge).
void linkVertexEdgePartialEdgeAndFaceImages(const EntityImageMaps& maps);

}  // namespace CoreTier
}  // namespace Q
