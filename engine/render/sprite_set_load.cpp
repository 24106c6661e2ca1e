#include "engine/render/sprite_set_load.h"

#include "engine/render/blit.h"

namespace vr {

SpriteSetLoad::~SpriteSetLoad() {
    for (auto& slot : sprite_.Sprites) slot.Bitmap = nullptr;
}

bool SpriteSetLoad::Add(TVrGraph& graph, const std::string& path, std::int32_t x, std::int32_t y) {
    // Kept only once it has loaded: a missing picture (the common failure)
    // costs the list nothing, and one the readers refuse throws past it.
    QImage loaded;
    if (!graph.LoadGraphicData(path, loaded)) return false;
    QImage& image = images_.emplace_back(std::move(loaded));
    MakeSurface(image);
    sprite_.AddSprite(path.c_str(), x, y, &image);
    return true;
}

}  // namespace vr
