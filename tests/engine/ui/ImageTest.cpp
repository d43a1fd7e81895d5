/*
 * Sets a fill amount inside, at and beyond the range 0 to 1 and reads back what the image kept.
 */
#include "engine/ui/Image.h"

#include "engine/scene/GameObject.h"
#include "support/StaticsFixture.h"

#include <limits>

#include <gtest/gtest.h>

namespace {

class ImageTest : public Testing::StaticsFixture {};

TEST_F(ImageTest, FillAmountIsClampedToTheWholeImage) {
    struct Case {
        float set;
        float read;
    };
    // Values outside go to the nearer end. NaN compares false with both bounds, so it needs its
    // own case, and reads 0.
    const Case cases[] = {
        {0.25f, 0.25f}, {0, 0}, {1, 1}, {-0.5f, 0}, {1.5f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    auto* image = Engine::GameObject::Create("Fill")->AddComponent<Engine::UI::Image>();
    EXPECT_EQ(image->fillAmount(), 1) << "a new image is drawn whole";
    for (const Case& c : cases) {
        image->SetFillAmount(c.set);
        EXPECT_EQ(image->fillAmount(), c.read) << c.set;
    }
}

} // namespace
