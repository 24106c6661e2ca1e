// vrtool image: convert a picture between BMP, PNG, GGF and GEF.

#include "common/platform/path_resolver.h"
#include "engine/images/image_error.h"
#include "engine/images/TVrGraph.h"
#include "engine/images/TVrPNG.h"
#include "engine/images/image_types.h"
#include "tools/vrtool/command_line.h"
#include "tools/vrtool/commands.h"

#include <QImage>

namespace vrtool {

namespace {

constexpr const char* kCommand = "image";

// Sets `type` from the extension alone, not from the file's contents. Returns 0 when it is known,
// else the exit status after the message, so the caller can return any nonzero result directly.
int TypeOrUsage(const std::string& path, int& type) {
    type = vr::ImageTypeOf(vr::ExtensionOf(path));
    if (type < 0) return FailUsage(kCommand, path + ": unknown extension (use .BMP, .PNG, .GGF or .GEF)");
    return 0;
}

// Writes `image` in the format of `type`; false when the writer fails. The two options matter only
// to PNG and GEF and are ignored for the others.
bool Write(int type, const std::string& out, const QImage& image, bool gefPng, bool interlace) {
    vr::TVrGraph graph;
    switch (type) {
        case vr::kImageBMP: return graph.BMPSaveFile(out, image);
        case vr::kImagePNG: {
            vr::TVrPNG png;
            png.Interlace = interlace;
            png.SetBitmap(image);
            return png.SaveToFile(out);
        }
        case vr::kImageGGF: return graph.GGFSaveFile(out, image);
        // Stands for GEF: TypeOrUsage has already turned away unknown extensions.
        default:
            graph.GEFUsePNG = gefPng;
            graph.GEFInterlace = interlace;
            return graph.GEFSaveFile(out, image);
    }
}

}  // namespace

// Settles both file types and the options before touching the input, so a wrong command line never
// starts a conversion.
int RunImage(const Args& args) {
    CommandLine line(kCommand);
    line.AddFlag("gef-png");
    line.AddFlag("interlace");
    if (auto done = line.Parse(args)) return *done;
    const std::vector<std::string>& files = line.Positional();
    const bool gefPng = line.Has("gef-png");
    const bool interlace = line.Has("interlace");
    if (files.size() != 2) return FailUsage(kCommand, "usage: vrtool image IN OUT [--gef-png] [--interlace]");
    const std::string& in = files[0];
    const std::string& out = files[1];
    int inType = 0;
    int outType = 0;
    if (int rc = TypeOrUsage(in, inType)) return rc;
    if (int rc = TypeOrUsage(out, outType)) return rc;
    if (gefPng && outType != vr::kImageGEF) return FailUsage(kCommand, "--gef-png needs a .GEF output");
    // Interlacing applies to PNG data, which a GEF holds only with --gef-png: out.gef with
    // --interlace alone is refused, with both options it is accepted.
    if (interlace && outType != vr::kImagePNG && !(outType == vr::kImageGEF && gefPng))
        return FailUsage(kCommand, "--interlace needs a .PNG output or --gef-png");
    if (!vr::Paths().IsFile(in)) return Fail(kCommand, in + ": no such file");

    vr::TVrGraph graph;
    QImage image;
    try {
        // Loading can fail in three ways, each with its own message: a false result, an
        // ImageError, and a successful return that leaves the image null, tested after the try
        // block.
        if (!graph.LoadTargetFile(inType, in, image)) {
            return Fail(kCommand,
                        in + (inType == vr::kImageGEF ? ": not a GEF file of version 0x0100" : ": cannot open"));
        }
    } catch (const vr::ImageError& e) {
        return Fail(kCommand, e.what());
    }
    if (image.isNull()) {
        return Fail(kCommand,
                    in + (inType == vr::kImagePNG ? ": not a PNG file (no PNG signature)" : ": holds an empty image"));
    }
    // The input was decoded in full before this, so a load that fails leaves the output file
    // untouched.
    if (!Write(outType, out, image, gefPng, interlace)) return Fail(kCommand, out + ": cannot write");
    return 0;
}

}  // namespace vrtool
