#pragma once
// The thumbnails beside the saves in the save folder: "<save file>.png".
// Only the player's windows use them; the game never reads them, so a
// thumbnail that cannot be written or read costs the picture, never a save.

#include <QImage>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vr::ui {

// The thumbnail of the save file `saveFileName`; null when there is none or
// it is damaged (not a PNG, cut short, another size).
QImage ReadSaveThumbnail(std::string_view appName, std::string_view saveFileName);

// Writes the thumbnail of `screen` for `saveFileName`. When it cannot, an
// older thumbnail of that save is removed, so it never shows another save's
// picture. False when no thumbnail is left.
bool WriteSaveThumbnail(std::string_view appName, std::string_view saveFileName, const QImage& screen);

// The PNG bytes of `screen`'s thumbnail, made when called (on the autosave
// writer's thread); nothing for a null screen.
std::function<std::optional<std::string>()> ThumbnailMaker(const QImage& screen);

}  // namespace vr::ui
