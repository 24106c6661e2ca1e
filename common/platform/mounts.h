#pragma once
// Optical media on Linux: mounted ISO 9660 and UDF file systems stand for the
// CD-ROM drive roots of game data.

#include <string>
#include <string_view>
#include <vector>

namespace vr {

// Mount points of iso9660 and udf file systems listed in a mount table in the
// format of /proc/self/mounts, in table order.
std::vector<std::string> ParseOpticalMounts(std::string_view mountTable);

// The same for the running system.
std::vector<std::string> OpticalMountPoints();

}  // namespace vr
