#include "engine/render/font_faces.h"

#include "common/platform/sjis.h"
#include "common/platform/text_field.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace vr {

namespace {

struct FaceSubstitute {
    const char* windowsName;  // UTF-8
    const char* family;       // installed by fonts-ipafont-gothic / -mincho
};

// The faces Japanese games ask for, in the spellings they are written in:
// full-width "ＭＳ" with a half- or full-width space, and the ASCII names.
constexpr FaceSubstitute kFaceSubstitutes[] = {
    {"ＭＳ ゴシック", "IPAGothic"},    {"ＭＳ　ゴシック", "IPAGothic"},    {"MS Gothic", "IPAGothic"},
    {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"ＭＳ　Ｐゴシック", "IPAPGothic"}, {"MS PGothic", "IPAPGothic"},
    {"ＭＳ 明朝", "IPAMincho"},        {"ＭＳ　明朝", "IPAMincho"},        {"MS Mincho", "IPAMincho"},
    {"ＭＳ Ｐ明朝", "IPAPMincho"},     {"ＭＳ　Ｐ明朝", "IPAPMincho"},     {"MS PMincho", "IPAPMincho"},
    {"MS UI Gothic", "IPAPGothic"},
};

QString AskFontconfigFor(const QByteArray& query) {
    QString family;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(query.constData()));
    if (pattern == nullptr) return family;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* name = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name != nullptr)
            family = QString::fromUtf8(reinterpret_cast<const char*>(name));
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return family;
}

// Whether the family `font` resolves to has a weight of DemiBold or more.
bool HasRealBold(const QFont& font) {
    static std::mutex lock;
    static QHash<QString, bool> known;
    const QString family = QFontInfo(font).family();
    const std::lock_guard<std::mutex> guard(lock);
    if (auto it = known.constFind(family); it != known.constEnd()) return *it;
    bool bold = false;
    for (const QString& style : QFontDatabase::styles(family)) {
        if (QFontDatabase::weight(family, style) >= QFont::DemiBold) bold = true;
    }
    known.insert(family, bold);
    return bold;
}

// The thread of StartReadingFontConfiguration, waited for when the
// program ends normally (not left running under exit's teardown).
class FontConfigurationReader {
public:
    void Start() {
        if (!thread_.joinable()) thread_ = std::thread([] { FcInit(); });
    }
    ~FontConfigurationReader() {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
};

}  // namespace

const QString& JapaneseDefaultFamily() {
    static const QString family = AskFontconfigFor(":lang=ja");
    return family;
}

QString LanguageFamily(const QString& language) {
    // fontconfig's language tags: "zh-tw", "ko"; a PO file writes "zh_TW".
    QString tag = language.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0).toLower();
    tag.replace(QLatin1Char('_'), QLatin1Char('-'));
    tag.remove(QRegularExpression(QStringLiteral("[^a-z0-9-]")));
    if (tag.isEmpty()) return {};
    static std::mutex lock;
    static QHash<QString, QString> known;
    const std::lock_guard<std::mutex> guard(lock);
    if (auto it = known.constFind(tag); it != known.constEnd()) return *it;
    const QString family = AskFontconfigFor(":lang=" + tag.toLatin1());
    known.insert(tag, family);
    return family;
}

QFont LanguageFont(const QFont& font, const QString& language, int pixelSize) {
    QFont shown = font;
    QStringList families = font.families();
    if (families.isEmpty()) families << font.family();
    const QString first = LanguageFamily(language);
    if (!first.isEmpty()) {
        families.removeAll(first);
        families.prepend(first);
    }
    shown.setFamilies(families);
    if (pixelSize > 0) shown.setPixelSize(std::min(pixelSize, kMaxTextPixels));
    return shown;
}

void StartReadingFontConfiguration() {
    static FontConfigurationReader reader;
    static std::once_flag started;
    std::call_once(started, [] { reader.Start(); });
}

void InstallFontSubstitutes() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const FaceSubstitute& face : kFaceSubstitutes) {
            QStringList families{QString::fromUtf8(face.family)};
            if (!JapaneseDefaultFamily().isEmpty()) families << JapaneseDefaultFamily();
            QFont::insertSubstitutions(QString::fromUtf8(face.windowsName), families);
        }
    });
}

int TextPixelSize(std::int32_t fontSize) {
    long long pixels = kDefaultFontSize * 96 / 72;
    if (fontSize > 0) pixels = std::llround(fontSize * 96.0 / 72.0);
    if (fontSize < 0) pixels = -static_cast<long long>(fontSize);
    if (pixels < 1) pixels = 1;
    if (pixels > kMaxTextPixels) pixels = kMaxTextPixels;
    return static_cast<int>(pixels);
}

QFont TextFont(const tagDRAWTEXTINFO& info) {
    InstallFontSubstitutes();
    QString face = sjis::ToQString(GetText(info.FontName)).trimmed();
    if (face.isEmpty()) face = sjis::ToQString(kDefaultFontName);

    QFont font;
    // Qt takes the first family of a list it knows, and a substituted name
    // counts as unknown: a Windows name goes alone (its substitutes end in
    // the Japanese default), any other face with the default behind it.
    QStringList families{face};
    if (QFont::substitutes(face).isEmpty() && !JapaneseDefaultFamily().isEmpty() && JapaneseDefaultFamily() != face)
        families << JapaneseDefaultFamily();
    font.setFamilies(families);
    font.setPixelSize(TextPixelSize(info.FontSize));
    font.setItalic(info.Italic != 0);
    if (info.Bold != 0) {
        font.setBold(true);
        if (font.pixelSize() < kSyntheticBoldMinPixels && !HasRealBold(font)) {
            // Crisp regular strokes: smoothed edges would be copied whole
            // through the key colour and join the letters again.
            font.setBold(false);
            font.setStyleStrategy(QFont::NoAntialias);
        }
    }
    return font;
}

}  // namespace vr
