// Showing the 640 x 480 picture at any window size and mapping the mouse back.

#include "engine/ui/screen_view.h"
#include "tests/ui/qt_app.h"

#include <gtest/gtest.h>

using vr::ui::FitPicture;

TEST(ScreenView, PictureFitsWithWholeScalesFirst) {
    const QSize picture(640, 480);
    const struct {
        QSize area;
        QRect expected;
    } cases[] = {
        {{640, 480}, {0, 0, 640, 480}},       {{700, 500}, {30, 10, 640, 480}},  // 1x, centred
        {{1280, 960}, {0, 0, 1280, 960}},                                        // 2x
        {{1920, 1080}, {320, 60, 1280, 960}},                                    // 2x: 3x does not fit the height
        {{2000, 1500}, {40, 30, 1920, 1440}},                                    // 3x
        {{320, 480}, {0, 120, 320, 240}},                                        // smaller than 1x: aspect kept
    };
    for (const auto& c : cases) EXPECT_EQ(FitPicture(picture, c.area), c.expected) << c.area.width();
}

TEST(ScreenView, SmoothFitTakesTheLargestSizeThatFits) {
    const QSize picture(640, 480);
    const struct {
        QSize area;
        QRect expected;
    } cases[] = {
        {{800, 600}, {0, 0, 800, 600}},        // 1.25x, not 1x
        {{1920, 1080}, {240, 0, 1440, 1080}},  // 2.25x, not 2x
        {{1280, 960}, {0, 0, 1280, 960}},      // a whole factor stays whole
        {{1000, 480}, {180, 0, 640, 480}},     // the height decides
    };
    for (const auto& c : cases) EXPECT_EQ(FitPicture(picture, c.area, true), c.expected) << c.area.width();
}

TEST(ScreenView, MousePositionsMapToGamePixels) {
    vrtest::App();
    vr::ui::ScreenView view;
    view.resize(1920, 1080);  // picture at (320, 60), 2x
    EXPECT_EQ(view.ToGame(QPoint(320, 60)), QPoint(0, 0));
    EXPECT_EQ(view.ToGame(QPoint(321, 61)), QPoint(0, 0));
    EXPECT_EQ(view.ToGame(QPoint(322, 62)), QPoint(1, 1));
    EXPECT_EQ(view.ToGame(QPoint(1599, 1019)), QPoint(639, 479));
    EXPECT_EQ(view.ToGame(QPoint(319, 60)).x(), -1);  // beside the picture

    // Smoothed: 2.25x, the picture at (240, 0).
    view.SetSmooth(true);
    EXPECT_EQ(view.PictureRect(), QRect(240, 0, 1440, 1080));
    EXPECT_EQ(view.ToGame(QPoint(240, 0)), QPoint(0, 0));
    EXPECT_EQ(view.ToGame(QPoint(242, 2)), QPoint(0, 0));
    EXPECT_EQ(view.ToGame(QPoint(243, 3)), QPoint(1, 1));
    EXPECT_EQ(view.ToGame(QPoint(240 + 450, 900)), QPoint(200, 400));
    EXPECT_EQ(view.ToGame(QPoint(1679, 1079)), QPoint(639, 479));
}

// The view paints the presenter's canvas itself: what a flush shows is the
// canvas, centred on black, and drawing the next frame on the canvas does
// not copy it (a shared copy in the view would be detached by every write).
TEST(ScreenView, PaintsThePresentersCanvasWithoutCopyingIt) {
    vrtest::App();
    vr::ui::ScreenView view;
    view.resize(700, 500);  // the picture at (30, 10), 1x
    {
        vr::ui::ViewPresenter presenter(view);
        presenter.Pacing().SetInterval(0);
        QImage& canvas = presenter.Canvas();
        canvas.fill(qRgb(200, 10, 10));
        presenter.Flush();
        const uchar* const pixels = canvas.constBits();
        EXPECT_EQ(view.Frame().constBits(), pixels);

        canvas.setPixel(5, 5, qRgb(0, 255, 0));  // the next frame
        EXPECT_EQ(canvas.constBits(), pixels);
        presenter.Flush();
        const QImage painted = view.grab().toImage();
        EXPECT_EQ(painted.pixel(29, 10), qRgb(0, 0, 0));
        EXPECT_EQ(painted.pixel(30, 10), qRgb(200, 10, 10));
        EXPECT_EQ(painted.pixel(35, 15), qRgb(0, 255, 0));
        EXPECT_EQ(painted.pixel(669, 489), qRgb(200, 10, 10));
        EXPECT_EQ(painted.pixel(670, 489), qRgb(0, 0, 0));
        EXPECT_EQ(painted.pixel(669, 490), qRgb(0, 0, 0));
    }
    // With the presenter gone the view keeps its last frame.
    const QImage painted = view.grab().toImage();
    EXPECT_EQ(painted.pixel(35, 15), qRgb(0, 255, 0));
    EXPECT_EQ(painted.pixel(40, 15), qRgb(200, 10, 10));
}
