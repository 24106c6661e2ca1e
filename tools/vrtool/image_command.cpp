// vrtool image: convert a picture between BMP, PNG, GGF and GEF.

#include "common/platform/path_resolver.h"
#include "engine/images/ImageError.h"
#include "engine/images/TVrGraph.h"
#include "engine/images/TVrPNG.h"
#include "engine/images/image_types.h"
#include "tools/vrtool/commands.h"

#include <QImage>

namespace vrtool {

namespace {

// Stores the image type of the path's extension in `type`. The result is 0 for a known extension
// and otherwise the usage status, already reported, so a caller returns any non-zero result as it
// is.
int TypeOrUsage(const std::string& path, int& type) {
    type = vr::ImageTypeOf(vr::ExtensionOf(path));
    if (type < 0) return FailUsage(path + ": unknown extension (use .BMP, .PNG, .GGF or .GEF)");
    return 0;
}

// GEF is the default branch, so unknown types must be turned away first, as RunImage does through
// TypeOrUsage. `gefPng` matters only to GEF; BMP and GGF ignore `interlace` too.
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
        default:
            graph.GEFUsePNG = gefPng;
            graph.GEFInterlace = interlace;
            return graph.GEFSaveFile(out, image);
    }
}

}  // namespace

int RunImage(const Args& args) {
    std::vector<std::string> files;
    bool gefPng = false;
    bool interlace = false;
    for (const auto& arg : args) {
        // Options may stand before, between or after the two paths. Only a leading "--" marks an
        // option, so "-a.png" counts as a file name.
        if (arg == "--gef-png") gefPng = true;
        else if (arg == "--interlace") interlace = true;
        else if (arg.rfind("--", 0) == 0) return FailUsage("unknown option '" + arg + "'");
        else files.push_back(arg);
    }
    if (files.size() != 2) return FailUsage("usage: vrtool image IN OUT [--gef-png] [--interlace]");
    const std::string& in = files[0];
    const std::string& out = files[1];
    int inType = 0;
    int outType = 0;
    if (int rc = TypeOrUsage(in, inType)) return rc;
    if (int rc = TypeOrUsage(out, outType)) return rc;
    if (gefPng && outType != vr::kImageGEF) return FailUsage("--gef-png needs a .GEF output");
    // A plain GEF output refuses --interlace: "a.bmp b.gef --interlace" ends with status 2, and
    // adding --gef-png makes it valid.
    if (interlace && outType != vr::kImagePNG && !(outType == vr::kImageGEF && gefPng))
        return FailUsage("--interlace needs a .PNG output or --gef-png");
    // Tested after the whole command line, so a wrong option gives status 2 even when the input is
    // missing as well.
    if (!vr::Paths().IsFile(in)) return Fail(in + ": no such file");

    vr::TVrGraph graph;
    QImage image;
    // Loading can fail in three ways, by an ImageError, by returning false or by leaving the image
    // null; each ends with status 1 before the output is touched.
    try {
        if (!graph.LoadTargetFile(inType, in, image)) {
            return Fail(in + (inType == vr::kImageGEF ? ": not a GEF file of version 0x0100" : ": cannot open"));
        }
    } catch (const vr::ImageError& e) {
        return Fail(e.what());
    }
    if (image.isNull()) {
        return Fail(in + (inType == vr::kImagePNG ? ": not a PNG file (no PNG signature)" : ": holds an empty image"));
    }
    if (!Write(outType, out, image, gefPng, interlace)) return Fail(out + ": cannot write");
    return 0;
}

}  // namespace vrtool
