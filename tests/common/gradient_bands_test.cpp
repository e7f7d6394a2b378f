// The background gradient's bands: their colours from the localiser's start colour, their
// sizes with half-to-even rounding, the reversed directions and very large windows.
#include "common/gradient_bands.h"
#include <gtest/gtest.h>

namespace {

using engine::gradientBands;

TEST(GradientBands, ColoursFadeFromVioletToBlack)
{
    // Band k has each start value less 3k, held between 0 and 255. Red is 200 - 3 = 197 in band 1,
    // 2 in band 66 and would be -1 in band 67, so it stops at 0. Blue starts at 300, above the
    // limit, and so stays at 255 through band 15.
    const auto bands = gradientBands(6000, 4000, 200, 100, 300, 1);
    ASSERT_EQ(bands.size(), 100u);
    // Bands are numbered from 1 here while the vector counts from 0, hence k - 1.
    auto rgb = [&](int k) { const auto& b = bands[k - 1]; return std::tuple(b.red, b.green, b.blue); };
    EXPECT_EQ(rgb(1), std::tuple(197, 97, 255));
    EXPECT_EQ(std::get<2>(rgb(15)), 255);     // 300 - 45
    EXPECT_EQ(std::get<2>(rgb(16)), 252);
    EXPECT_EQ(std::get<1>(rgb(33)), 1);
    EXPECT_EQ(std::get<1>(rgb(34)), 0);
    EXPECT_EQ(std::get<0>(rgb(66)), 2);
    EXPECT_EQ(std::get<0>(rgb(67)), 0);
    EXPECT_EQ(rgb(100), std::tuple(0, 0, 0));
}

TEST(GradientBands, BlackStartGivesBlackBands)
{
    // With a start of 0 every step would go below zero, so this pins the lower limit from the
    // first band on.
    for (const auto& b : gradientBands(1000, 1000, 0, 0, 0, 1))
        EXPECT_EQ(std::tuple(b.red, b.green, b.blue), std::tuple(0, 0, 0));
}

TEST(GradientBands, TopToBottomSizesRoundHalfToEven)
{
    // The size is the height divided by 100, with exact halves going to the even number: 40.5
    // gives 40 and 41.5 gives 42. The bands end at 100 times that size, so a height of 4030 is
    // painted down to 4000.
    struct Case { int height, size; };
    for (const Case c : {Case{4000, 40}, Case{4030, 40}, Case{4050, 40}, Case{4150, 42}}) {
        const auto bands = gradientBands(5000, c.height, 200, 100, 300, 1);
        EXPECT_EQ(bands[0].top, 0) << c.height;
        for (int k = 0; k < 100; ++k) {
            EXPECT_EQ(bands[k].top, k * c.size) << c.height << " band " << k + 1;
            EXPECT_EQ(bands[k].bottom, (k + 1) * c.size) << c.height << " band " << k + 1;
            EXPECT_EQ(bands[k].left, 0);
            EXPECT_EQ(bands[k].right, 5000);
        }
    }
}

TEST(GradientBands, BottomToTopStretchesTheLastBandToTheEdge)
{
    // Direction 2 counts up from the bottom edge, so band 1 covers 4030 - 40 = 3990 to 4030. Band
    // 99 starts at 4030 - 99 * 40 = 70, and the last band takes all 70 that remain instead of 40.
    const auto bands = gradientBands(5000, 4030, 200, 100, 300, 2);
    EXPECT_EQ(std::pair(bands[0].top, bands[0].bottom), std::pair(3990, 4030));
    EXPECT_EQ(std::pair(bands[98].top, bands[98].bottom), std::pair(70, 110));
    EXPECT_EQ(std::pair(bands[99].top, bands[99].bottom), std::pair(0, 70));
}

TEST(GradientBands, VerticalDirectionsRunAcrossTheWidth)
{
    // Direction 3 cuts the width into bands of the full height and, like direction 1, ends at 100
    // * 40 = 4000. Direction 4 starts at the right edge and stretches its last band to 0.
    const auto ltr = gradientBands(4030, 3000, 200, 100, 300, 3);
    EXPECT_EQ(std::tuple(ltr[0].left, ltr[0].right, ltr[0].top, ltr[0].bottom), std::tuple(0, 40, 0, 3000));
    EXPECT_EQ(ltr[99].right, 4000);
    const auto rtl = gradientBands(4030, 3000, 200, 100, 300, 4);
    EXPECT_EQ(std::pair(rtl[0].left, rtl[0].right), std::pair(3990, 4030));
    EXPECT_EQ(std::pair(rtl[99].left, rtl[99].right), std::pair(0, 70));
}

TEST(GradientBands, DirectionsOutsideTheRangeCountAsTopToBottom)
{
    const auto expected = gradientBands(5000, 4030, 200, 100, 300, 1);
    // The values tried lie just below the range, just above it and under zero.
    for (int dir : {0, 5, -1}) {
        const auto bands = gradientBands(5000, 4030, 200, 100, 300, dir);
        for (int k = 0; k < 100; ++k)
            EXPECT_EQ(std::pair(bands[k].top, bands[k].bottom), std::pair(expected[k].top, expected[k].bottom))
                << "direction " << dir;
    }
}

TEST(GradientBands, WindowsBeyondSixteenBitsStillGetTheirGradient)
{
    // 40000 twips is a maximised window on a large screen; 16-bit corners overflowed there.
    const auto down = gradientBands(50000, 40000, 200, 100, 300, 1);
    EXPECT_EQ(down[99].bottom, 40000);
    EXPECT_EQ(down[0].right, 50000);
    // Each band is 50000 / 100 = 500 wide, so the first one counted from the right begins at
    // 49500.
    const auto across = gradientBands(50000, 40000, 200, 100, 300, 4);
    EXPECT_EQ(std::pair(across[0].left, across[0].right), std::pair(49500, 50000));
    EXPECT_EQ(across[99].left, 0);
}

}  // namespace
