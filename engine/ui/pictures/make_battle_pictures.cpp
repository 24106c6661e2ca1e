// Draws the battle displays' pictures into the folder given on the command
// line, as PNG files the player's resources are made of.

#include "engine/ui/pictures/battle_pictures.h"
#include "engine/ui/pictures/battle_picture_names.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

using namespace vr::ui::pictures;

namespace {

bool Save(const QDir& dir, const QString& name, const QImage& image) {
    if (image.save(dir.filePath(name), "PNG")) return true;
    std::fprintf(stderr, "make_battle_pictures: cannot write %s\n", qPrintable(dir.filePath(name)));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_battle_pictures FOLDER\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    for (int digit = 0; digit <= 9; ++digit) ok = Save(dir, TimeDigitFile(digit), TimeDigit(digit)) && ok;
    ok = Save(dir, kTimeNoneFile, TimeNone()) && ok;
    for (int mark = 1; mark <= kHPMarks; ++mark) ok = Save(dir, HPMarkFile(mark), HPMark(mark)) && ok;
    ok = Save(dir, kTargetFile, TargetMark()) && ok;
    return ok ? 0 : 1;
}
