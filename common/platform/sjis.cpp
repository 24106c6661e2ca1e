#include "sjis.h"

#include "case_fold.h"

#include <algorithm>

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstring>

namespace vr::sjis {

namespace {
// Windows-31J is the Windows variant of Shift_JIS (NEC and IBM extensions,
// the Windows mapping of "～" and friends), which is what game data uses.
constexpr const char* kCodec = "Windows-31J";

// Text the codec would give back unchanged: printable ASCII, tab, line
// feed and return. (Not every ASCII byte: the codec trades 0x1A, 0x1C and
// 0x7F among themselves.) Names and commands are nearly always such text,
// and making a codec converter costs far more than the conversion.
bool IsPlain(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 0x20 && byte < 0x7F) || c == '\t' || c == '\n' || c == '\r';
}

bool IsPlain(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return IsPlain(c); });
}

bool IsPlain(const QString& text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() < 0x80 && IsPlain(static_cast<char>(c.unicode())); });
}

// The first `needle` at a character boundary at or after `from`. memchr
// finds where its first byte occurs; only a byte that can be the second of
// a double-byte character needs the walk over the characters before it, to
// tell whether it starts a character. Lines are scanned for "**" and ";"
// many times over, and those bytes are never second bytes.
std::size_t FindAtBoundary(std::string_view text, std::string_view needle, std::size_t from) {
    const auto first = static_cast<unsigned char>(needle.front());
    const bool mayTrail = IsTrailByte(first);
    std::size_t boundary = 0;  // a character boundary, never past `look`
    std::size_t look = from;
    while (look < text.size()) {
        const void* hit = std::memchr(text.data() + look, first, text.size() - look);
        if (!hit) return npos;
        const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
        if (mayTrail) {
            while (boundary < at) boundary += CharLength(text, boundary);
            if (boundary != at) {  // the second byte of a character
                look = boundary;
                continue;
            }
        }
        if (text.compare(at, needle.size(), needle) == 0) return at;
        look = at + 1;
    }
    return npos;
}

}  // namespace

std::size_t Find(std::string_view text, char ch, std::size_t from) {
    return FindAtBoundary(text, std::string_view(&ch, 1), from);
}

std::size_t Find(std::string_view text, std::string_view needle, std::size_t from) {
    if (from > text.size()) return npos;
    if (needle.empty()) return from;
    return FindAtBoundary(text, needle, from);
}

std::size_t FindLast(std::string_view text, char ch) {
    std::size_t last = npos;
    for (std::size_t i = 0; i < text.size(); i += CharLength(text, i)) {
        if (text[i] == ch) last = i;
    }
    return last;
}

std::size_t CharCount(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); i += CharLength(text, i)) ++n;
    return n;
}

namespace {

// One converter each way per thread, made on first use: making one costs
// far more than a conversion. Each conversion starts from a clean state.
QStringDecoder& Decoder() {
    thread_local QStringDecoder decoder(kCodec, QStringConverter::Flag::Stateless);
    decoder.resetState();
    return decoder;
}

QStringEncoder& Encoder() {
    thread_local QStringEncoder encoder(kCodec, QStringConverter::Flag::Stateless);
    encoder.resetState();
    return encoder;
}

}  // namespace

QString ToQString(std::string_view sjisText) {
    if (IsPlain(sjisText)) return QString::fromLatin1(sjisText.data(), static_cast<qsizetype>(sjisText.size()));
    return Decoder().decode(QByteArrayView(sjisText.data(), static_cast<qsizetype>(sjisText.size())));
}

std::string FromQString(const QString& text) {
    if (IsPlain(text)) {
        const QByteArray bytes = text.toLatin1();
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    QByteArray bytes = Encoder().encode(text);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string ToUtf8(std::string_view sjisText) {
    if (IsPlain(sjisText)) return std::string(sjisText);
    QByteArray bytes = ToQString(sjisText).toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool ConvertsUnchanged(std::string_view text) { return IsPlain(text); }

std::string FromUtf8(std::string_view utf8Text) {
    if (IsPlain(utf8Text)) return std::string(utf8Text);
    return FromQString(QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size())));
}

bool LooksLikeUtf8(const TextLines& lines) {
    bool nonAscii = false;
    for (const std::string_view line : lines) {
        if (std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            continue;
        nonAscii = true;
        if (!utf8::IsValid(line)) return false;
    }
    return nonAscii;
}

}  // namespace vr::sjis
