// Measuring and drawing one line of text with a text attribute record.

#include "common/platform/sjis.h"
#include "engine/images/surface.h"
#include "engine/render/TVrSprite.h"
#include "engine/render/blit.h"
#include "engine/render/clamped_sum.h"
#include "engine/render/font_faces.h"
#include "engine/render/text_format.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>

namespace vr {

namespace {

struct FormatFlag {
    std::uint32_t format;
    int qtFlag;
};

// The format flags Qt's text layout knows under another name. Vertical
// placement applies to single lines only, as with the games' DrawText.
constexpr FormatFlag kFormatFlags[] = {
    {DT_CENTER, Qt::AlignHCenter},       {DT_RIGHT, Qt::AlignRight},          {DT_WORDBREAK, Qt::TextWordWrap},
    {DT_SINGLELINE, Qt::TextSingleLine}, {DT_EXPANDTABS, Qt::TextExpandTabs},
};
constexpr FormatFlag kSingleLineFlags[] = {
    {DT_VCENTER, Qt::AlignVCenter},
    {DT_BOTTOM, Qt::AlignBottom},
};

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGreen = 0x008000;

int QtTextFlags(std::uint32_t format) {
    int flags = 0;
    for (const FormatFlag& f : kFormatFlags)
        if (format & f.format) flags |= f.qtFlag;
    if (format & DT_SINGLELINE)
        for (const FormatFlag& f : kSingleLineFlags)
            if (format & f.format) flags |= f.qtFlag;
    if (!(flags & Qt::AlignHorizontal_Mask)) flags |= Qt::AlignLeft;
    if (!(flags & Qt::AlignVertical_Mask)) flags |= Qt::AlignTop;
    // Without DT_NOPREFIX an "&" underlines the next character and "&&" is
    // one "&".
    if (!(format & DT_NOPREFIX)) flags |= Qt::TextShowMnemonic;
    return flags;
}

// Script text as Qt draws it: any of CR LF, CR and LF ends a line.
QString DisplayText(const std::string& text) {
    QString shown = sjis::ToQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

}  // namespace

void TVrSprite::SetDrawTextRect(std::int32_t index, const std::string& text, Rect& rect) {
    // A line beyond the table has no record to be measured with or kept
    // in: its rectangle is empty, and nothing is drawn into it.
    if (index < 0 || index >= kDrawTextInfoSize) {
        rect = Rect{};
        return;
    }
    SetDrawTextRect(index, DisplayText(text), TextFont(DrawTextInfo[index]), rect);
}

void TVrSprite::SetDrawTextRect(std::int32_t index, const QString& text, const QFont& font, Rect& rect) {
    if (index < 0 || index >= kDrawTextInfoSize) {
        rect = Rect{};
        return;
    }
    tagDRAWTEXTINFO& record = DrawTextInfo[index];
    const QImage device = NewSurface(1, 1);
    const QFontMetrics metrics(font, &device);
    const QSize size = metrics.size(QtTextFlags(0), text);
    rect = {record.Left, record.Top, ClampedSum(record.Left, size.width()), ClampedSum(record.Top, size.height())};
    record.TextRect = rect;
}

void TVrSprite::DrawTextToSurface(const Rect& rect, std::int32_t index, std::int32_t highlighted, std::uint32_t format,
                                  const std::string& text, const QImage* background, QImage& target) {
    const tagDRAWTEXTINFO* record = DefinedTextRecord(index);
    if (record == nullptr) record = &DrawTextInfo[0];
    DrawTextToSurface(rect, index, highlighted, format, DisplayText(text), TextFont(*record), background, target);
}

void TVrSprite::DrawTextToSurface(const Rect& rect, std::int32_t index, std::int32_t highlighted, std::uint32_t format,
                                  const QString& shown, const QFont& font, const QImage* background, QImage& target) {
    const tagDRAWTEXTINFO* record = DefinedTextRecord(index);
    if (record == nullptr) record = &DrawTextInfo[0];
    const std::uint32_t color = highlighted != -1 && highlighted == index ? record->SelectColor : record->Color;

    const std::int64_t width = std::int64_t{rect.Right} - rect.Left;
    const std::int64_t height = std::int64_t{rect.Bottom} - rect.Top;
    if (target.isNull() || width <= 0 || height <= 0 || !ImageSizeAllowed(width, height)) return;
    if (rect.Left >= target.width() || rect.Top >= target.height() || rect.Right <= 0 || rect.Bottom <= 0) return;
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);

    if (background != nullptr) CopyRect(target, rect.Left, rect.Top, *background, rect.Left, rect.Top, w, h);

    const int flags = QtTextFlags(format);
    if (DrawTextDirect) {
        MakeSurface(target);
        QPainter painter(&target);
        const QRect area(rect.Left, rect.Top, w, h);
        painter.setClipRect(area);
        painter.setFont(font);
        painter.setPen(QColor(ColorToRgb(color)));
        painter.drawText(area, flags, shown);
        return;
    }

    // Rendered on the key colour, so smoothed edges keep a trace of it.
    const std::uint32_t key = (color & kWhite) == kWhite ? kGreen : kWhite;
    QImage scratch = NewSurface(w, h, ColorToRgb(key));
    {
        QPainter painter(&scratch);
        painter.setFont(font);
        painter.setPen(QColor(ColorToRgb(color)));
        painter.drawText(QRect(0, 0, w, h), flags, shown);
    }
    DrawMaskedImage(rect.Left, rect.Top, target, scratch, key);
}

}  // namespace vr
