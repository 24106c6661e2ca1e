// Where the controller's highlight stops over click points: rectangles in
// chain order at a point a click reaches, click-picture regions in reading
// order at a pixel of their own.

#include "common/platform/text_field.h"
#include "engine/ui/click_point_stops.h"

#include <gtest/gtest.h>

#include <QPainter>

using vr::ui::ImageStops;
using vr::ui::RectangleStops;

namespace {

constexpr QSize kScreen{640, 480};

vr::ClickPointState Chain(std::initializer_list<std::tuple<int, int, int, int, const char*>> rects) {
    vr::ClickPointState points;
    points.ClickPointMode = vr::kClickPointsRects;
    for (const auto& [l, t, r, b, name] : rects) {
        vr::tagCLICKPOINTDATA& node = points.ClickPointChain.emplace_back();
        node.Area = {l, t, r, b};
        vr::SetText(node.PointName, name);
    }
    return points;
}

}  // namespace

TEST(ClickPointStops, RectanglesStopWhereAClickReachesThemInChainOrder) {
    const vr::ClickPointState points = Chain({
        {300, 200, 340, 240, "first"},
        {100, 100, 540, 380, "under"},   // its centre lies in the first: another point of its own
        {310, 210, 330, 230, "hidden"},  // wholly inside the first: no stop
        {600, 440, 700, 520, "edge"},    // partly off the screen: the part on it
        {700, 500, 800, 600, "off"},     // wholly off: none
        {50, 50, 50, 80, "empty"},       // no area
    });
    const auto stops = RectangleStops(points, kScreen);
    ASSERT_EQ(stops.size(), 3u);
    EXPECT_EQ(stops[0].Name, "first");
    EXPECT_EQ(stops[0].At, QPoint(319, 219));
    EXPECT_EQ(stops[1].Name, "under");
    EXPECT_FALSE(QRect(300, 200, 40, 40).contains(stops[1].At));
    EXPECT_TRUE(QRect(100, 100, 440, 280).contains(stops[1].At));
    EXPECT_EQ(stops[2].Name, "edge");
    EXPECT_EQ(stops[2].Area, QRect(600, 440, 40, 40));
    for (const auto& stop : stops) {
        const vr::tagCLICKPOINTDATA* hit = nullptr;
        for (const auto& node : points.ClickPointChain) {
            if (node.Area.Contains(stop.At.x(), stop.At.y())) {
                hit = &node;
                break;
            }
        }
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(std::string(vr::GetText(hit->PointName)), stop.Name);
    }
}

TEST(ClickPointStops, PictureRegionsStopInReadingOrderOnAPixelOfTheirOwn) {
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(qRgb(128, 128, 128));
    QPainter p(&picture);
    p.fillRect(QRect(400, 50, 100, 100), QColor(255, 0, 0));   // top right
    p.fillRect(QRect(50, 60, 100, 100), QColor(0, 255, 0));    // top left, a little lower
    p.fillRect(QRect(200, 300, 200, 100), QColor(0, 0, 255));  // a ring: blue with a grey hole
    p.fillRect(QRect(250, 320, 100, 60), QColor(128, 128, 128));
    p.fillRect(QRect(10, 400, 3, 3), QColor(255, 255, 0));  // a speck: too small to be a stop
    p.end();
    const auto stops = ImageStops(picture, kScreen);
    auto colourAt = [&](QPoint at) { return picture.pixel(at) & 0xFFFFFFu; };
    ASSERT_EQ(stops.size(), 5u);  // grey outside, red, green, blue, the hole
    // The grey around everything: its centre lies in the ring's hole, a
    // region of its own, so it stops on a grey pixel outside.
    std::vector<QRgb> colours;
    for (const auto& s : stops) colours.push_back(colourAt(s.At));
    EXPECT_EQ(colours[0], 0xFF0000u);  // y 99
    EXPECT_EQ(colours[1], 0x00FF00u);  // y 109
    for (std::size_t i = 1; i < stops.size(); ++i) {
        EXPECT_TRUE(stops[i - 1].At.y() < stops[i].At.y() ||
                    (stops[i - 1].At.y() == stops[i].At.y() && stops[i - 1].At.x() < stops[i].At.x()));
    }
    const auto blue = std::find(colours.begin(), colours.end(), 0x0000FFu);
    ASSERT_NE(blue, colours.end());
    EXPECT_EQ(stops[static_cast<std::size_t>(blue - colours.begin())].Area, QRect(200, 300, 200, 100));
    EXPECT_EQ(std::count(colours.begin(), colours.end(), 0x808080u), 2);
    EXPECT_EQ(std::count(colours.begin(), colours.end(), 0xFFFF00u), 0);
}

TEST(ClickPointStops, APictureLargerThanTheScreenStopsOnlyOnIt) {
    QImage picture(1000, 800, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 0));
    QPainter(&picture).fillRect(QRect(700, 600, 100, 100), QColor(255, 0, 0));
    const auto stops = ImageStops(picture, kScreen);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_TRUE(QRect(QPoint(0, 0), kScreen).contains(stops[0].At));
    EXPECT_TRUE(ImageStops(QImage(), kScreen).empty());
}
