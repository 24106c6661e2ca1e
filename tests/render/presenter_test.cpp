// The presenter's hold: what drawing in several flushing steps shows.

#include "engine/render/presenter.h"
#include "tests/render/recording_presenter.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameHold, FlushesWhileHeldAreOneFrameAtTheLastRelease) {
    vrtest::RecordingPresenter presenter(4, 4);
    presenter.Pacing().SetInterval(0);
    {
        const vr::FrameHold outer(presenter);
        presenter.Canvas().fill(0xFF0000FFu);
        presenter.Flush();
        {
            const vr::FrameHold inner(presenter);
            presenter.Canvas().setPixel(0, 0, 0xFFFF0000u);
            presenter.Flush();
        }
        EXPECT_EQ(presenter.Count(), 0u);  // the outer hold still stands
    }
    ASSERT_EQ(presenter.Count(), 1u);
    EXPECT_EQ(presenter.FrameImage(0).pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(presenter.FrameImage(0).pixel(1, 1), 0xFF0000FFu);
    // A hold with nothing flushed shows nothing; after it, Flush shows again.
    { const vr::FrameHold idle(presenter); }
    EXPECT_EQ(presenter.Count(), 1u);
    presenter.Flush();
    EXPECT_EQ(presenter.Count(), 2u);
}

}  // namespace
