/*
 * Holds the loaded images while the sprite slots point at them, and clears those pointers when it
 * is destroyed.
 */
#include "engine/render/sprite_set_load.h"

#include "engine/render/blit.h"

namespace vr {

SpriteSetLoad::~SpriteSetLoad() {
    for (auto& slot : sprite_.Sprites) slot.Bitmap = nullptr;
}

bool SpriteSetLoad::Add(TVrGraph& graph, const std::string& path, std::int32_t x, std::int32_t y) {
    // Created before loading, so the slot can point at its final place; both failure paths remove
    // it again.
    QImage& image = images_.emplace_back();
    bool found = false;
    try {
        found = graph.LoadGraphicData(path, image);
    } catch (...) {
        images_.pop_back();
        throw;
    }
    if (!found) {
        images_.pop_back();
        return false;
    }
    MakeSurface(image);
    sprite_.AddSprite(path.c_str(), x, y, &image);
    return true;
}

}  // namespace vr
