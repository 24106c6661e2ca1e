// Showing the 640 x 480 picture at any window size and mapping the mouse back.

#include "engine/ui/screen_view.h"
#include "tests/ui/qt_app.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>

#include <cmath>
#include <vector>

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
    view.resize(700, 500);  // the picture at (30, 10), 1x, at one device pixel a point
    // The device pixel showing game pixel (x, y), at the screen's pixel ratio.
    auto at = [&view](const QImage& painted, int x, int y) {
        const qreal ratio = view.devicePixelRatioF();
        const QRectF r = view.PictureRectF();
        const qreal step = r.width() * ratio / 640;
        return painted.pixel(static_cast<int>(r.x() * ratio + (x + 0.5) * step),
                             static_cast<int>(r.y() * ratio + (y + 0.5) * step));
    };
    // The device pixels just left of, right of and below the picture.
    auto beside = [&view](const QImage& painted) {
        const qreal ratio = view.devicePixelRatioF();
        const QRectF r = view.PictureRectF();
        const int left = qRound(r.left() * ratio), top = qRound(r.top() * ratio);
        const int right = qRound(r.right() * ratio), bottom = qRound(r.bottom() * ratio);
        return std::vector<QRgb>{painted.pixel(left - 1, top), painted.pixel(right, bottom - 1),
                                 painted.pixel(right - 1, bottom)};
    };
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
        EXPECT_EQ(at(painted, 0, 0), qRgb(200, 10, 10));
        EXPECT_EQ(at(painted, 5, 5), qRgb(0, 255, 0));
        EXPECT_EQ(at(painted, 639, 479), qRgb(200, 10, 10));
        EXPECT_EQ(beside(painted), std::vector<QRgb>(3, qRgb(0, 0, 0)));
    }
    // With the presenter gone the view keeps its last frame.
    const QImage painted = view.grab().toImage();
    EXPECT_EQ(at(painted, 5, 5), qRgb(0, 255, 0));
    EXPECT_EQ(at(painted, 10, 5), qRgb(200, 10, 10));
}

// At the screen's pixel ratio (1 offscreen, 2 under weston --scale 2, 1.5
// with QT_SCALE_FACTOR=1.5): a picture drawn at a whole number of device
// pixels a game pixel is sharp, every pixel one of the picture's; smoothing
// mixes neighbours only at a scale that is not whole. Without smoothing the
// picture keeps to whole device multiples.
TEST(ScreenView, SharpAtWholeDeviceScalesAndSmoothOnlyWhenChosen) {
    vrtest::App();
    QImage checker(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < checker.height(); ++y)
        for (int x = 0; x < checker.width(); ++x)
            checker.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    vr::ui::ScreenView view;
    view.resize(640, 480);
    view.show();
    view.ShowFrame(checker);
    const qreal ratio = view.devicePixelRatioF();
    SCOPED_TRACE(ratio);
    for (const bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smooth" : "sharp");
        view.SetSmooth(smooth);
        const QRectF r = view.PictureRectF();
        const qreal factor = r.width() * ratio / checker.width();
        const bool whole = qFuzzyCompare(factor, std::round(factor));
        if (!smooth) {
            EXPECT_TRUE(whole) << factor;
        }
        const QImage shown = view.grab().toImage();
        const QRect device(qRound(r.x() * ratio), qRound(r.y() * ratio), qRound(r.width() * ratio),
                           qRound(r.height() * ratio));
        int mixed = 0;
        for (int y = device.top(); y <= device.bottom(); ++y) {
            for (int x = device.left(); x <= device.right(); ++x) {
                const QRgb p = shown.pixel(x, y) & 0xFFFFFFu;
                if (p != 0 && p != 0xFFFFFFu) ++mixed;
            }
        }
        EXPECT_EQ(mixed > 0, smooth && !whole) << mixed << " mixed pixels at " << factor;
    }
}

// The controller's highlight is drawn over the picture at the view's scale,
// never into the frame (screenshots and recordings stay the game's), and
// the mouse in use takes it away.
TEST(ScreenView, TheControllersFrameLiesOverThePictureNotInIt) {
    vrtest::App();
    vr::ui::ScreenView view;
    view.resize(1280, 960);  // 2x
    QImage frame(640, 480, QImage::Format_RGB32);
    frame.fill(qRgb(0, 0, 128));
    view.ShowFrame(frame);
    view.SetHighlight(QRect(100, 100, 50, 40));
    const QImage shown = view.grab().toImage();
    // Window pixels to the grab's device pixels (a HiDPI screen's scale).
    const qreal dpr = shown.devicePixelRatio();
    auto at = [&](const QImage& image, int x, int y) {
        return image.pixel(qRound(x * dpr), qRound(y * dpr)) & 0xFFFFFFu;
    };
    // The frame's white line lies on the area's edge, at twice its place.
    EXPECT_EQ(at(shown, 201, 240), 0xFFFFFFu);
    EXPECT_EQ(at(shown, 200 + 50, 200 + 40), 0x000080u);  // inside: the picture
    EXPECT_EQ(view.Frame().pixel(101, 120) & 0xFFFFFFu, 0x000080u);
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    EXPECT_TRUE(view.Highlight().isEmpty());
    EXPECT_EQ(at(view.grab().toImage(), 201, 240), 0x000080u);
}
