#include "FontScaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::vector<uint8_t> read_font(const char* name) {
    std::ifstream in(std::string("/usr/share/fonts/truetype/dejavu/") + name, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(FontScaler, RendersCodePageCharactersWithCoverageUpTo126) {
    const std::vector<uint8_t> bytes = read_font("DejaVuSans.ttf");
    ASSERT_FALSE(bytes.empty());
    qxp::FontScaler scaler;
    ASSERT_TRUE(scaler.open(bytes.data(), bytes.size()));
    int32_t ascender = 0, descender = 0;
    ASSERT_TRUE(scaler.set_size(12, &ascender, &descender));
    // 12 points at 96 dots per inch is a 16-pixel em.
    EXPECT_GT(ascender, 12 << 16);
    EXPECT_LT(ascender, 18 << 16);
    EXPECT_LT(descender, 0);

    qxp::ScaledGlyph g;
    ASSERT_TRUE(scaler.render('M', &g));
    EXPECT_GT(g.width, 5);
    EXPECT_GT(g.advance, 8 << 16);
    EXPECT_GT(g.top, 8 * 64);
    EXPECT_EQ(*std::max_element(g.coverage.begin(), g.coverage.end()), 126);

    // Windows-1252 codes: 0x80 is the euro sign, 0xE9 e acute; 0x81 has none.
    EXPECT_EQ(scaler.unicode_for(0x80), 0x20ACu);
    EXPECT_EQ(scaler.unicode_for(0x9C), 0x0153u);
    EXPECT_EQ(scaler.unicode_for(0xE9), 0x00E9u);
    EXPECT_TRUE(scaler.render(0x80, &g));
    EXPECT_GT(g.width, 0);
    EXPECT_FALSE(scaler.render(0x81, &g));
    EXPECT_EQ(g.width, 0);
    EXPECT_FALSE(scaler.render(7, &g));

    // The space has an advance and no pixels.
    ASSERT_TRUE(scaler.render(' ', &g));
    EXPECT_GT(g.advance, 0);
    EXPECT_EQ(g.width, 0);

    // The symbol font's arrows.
    EXPECT_EQ(scaler.unicode_for('+'), static_cast<uint32_t>('+'));
    scaler.use_symbol_shapes(true);
    EXPECT_EQ(scaler.unicode_for('+'), 0x25B6u);
    EXPECT_EQ(scaler.unicode_for('*'), 0x25C0u);
    EXPECT_EQ(scaler.unicode_for('('), 0x25C4u);
    EXPECT_EQ(scaler.unicode_for(')'), 0x25BAu);
    EXPECT_EQ(scaler.unicode_for('A'), static_cast<uint32_t>('A'));
    for (unsigned char c : {'(', ')', '*', '+', '.', '/', ',', '-'}) {
        EXPECT_TRUE(scaler.render(c, &g)) << c;
        EXPECT_GT(g.width, 0) << c;
    }
}

TEST(FontScaler, RefusesWhatIsNotAFont) {
    qxp::FontScaler scaler;
    const uint8_t junk[64] = {1, 2, 3};
    EXPECT_FALSE(scaler.open(junk, sizeof junk));
    EXPECT_FALSE(scaler.open(nullptr, 0));
    EXPECT_FALSE(scaler.is_open());
    qxp::ScaledGlyph g;
    EXPECT_FALSE(scaler.render('A', &g));
    EXPECT_FALSE(scaler.set_size(10, nullptr, nullptr));
}
