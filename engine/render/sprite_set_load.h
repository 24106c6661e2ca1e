#pragma once
// The images of a sprite set being loaded into the sprite list. The list
// references them only until MakeList; however the load ends (an image the
// readers refuse throws ImageError out of Add), no slot keeps a pointer to
// an image that is gone.

#include "engine/images/TVrGraph.h"
#include "engine/render/TVrSprite.h"

#include <QImage>

#include <cstdint>
#include <list>
#include <string>

namespace vr {

class SpriteSetLoad {
public:
    explicit SpriteSetLoad(TVrSprite& sprite) : sprite_(sprite) {}
    ~SpriteSetLoad();
    SpriteSetLoad(const SpriteSetLoad&) = delete;
    SpriteSetLoad& operator=(const SpriteSetLoad&) = delete;

    // Loads `path` as the next image and puts it in the list at (x, y);
    // false, keeping nothing, when there is no such image.
    bool Add(TVrGraph& graph, const std::string& path, std::int32_t x, std::int32_t y);

private:
    TVrSprite& sprite_;
    std::list<QImage> images_;  // a list never moves what it holds
};

}  // namespace vr
