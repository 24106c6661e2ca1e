#pragma once
// Whether a relative game-data path stays inside the folder it is joined to.

#include <string_view>

namespace vr {

// True when `relative` ("\\" or "/" separated, Shift_JIS) never climbs above
// its starting folder: every ".." must undo a name before it. Separators at
// the front are not a root here, since the path is joined to a folder.
bool StaysInsideFolder(std::string_view relative);

}  // namespace vr
