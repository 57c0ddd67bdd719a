/*
 * Generates UI sprites and reads their pixels back: rounded rectangles, borders, drop shadows,
 * discs, rings and gradients. A test fills in a style, gets a GeneratedSprite from
 * SpriteGenerator, and checks its image along with the padding and nine-slice borders that
 * describe it. PixelUp lets tests address pixels in the bottom-up frame of the styles, and
 * ExpectColour compares one pixel channel by channel. ExpectStretchable works on the raw top-down
 * rows instead and checks that the part between the borders is uniform. The last test only writes
 * PNG samples to be looked at.
 */
#include "platform/ui/SpriteGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/UiTestSupport.h"

namespace rb {
namespace {

// One pixel on the image's 0 to 255 scale, while style colours run from 0 to 1: a fill of {1, 0,
// 0, 1} is expected back as {255, 0, 0, 255}.
struct Rgba {
  int r, g, b, a;
};

// Pixel (x, y) counted from the image's bottom-left, the frame the styles are written in.
Rgba PixelUp(const UiImage& img, int x, int y) {
  // Image rows are stored from the top, so y has to be mirrored: in a 60 px high image y = 59
  // reads row 0 and y = 0 reads row 59.
  const int row = img.height - 1 - y;
  return {img.At(x, row, 0), img.At(x, row, 1), img.At(x, row, 2), img.At(x, row, 3)};
}

// The tolerance applies to the four channels alike, alpha included. Zero demands an exact match;
// pixels crossed by an edge need slack because their coverage is partial.
void ExpectColour(Rgba got, Rgba want, int tolerance, const std::string& what) {
  EXPECT_NEAR(got.r, want.r, tolerance) << what;
  EXPECT_NEAR(got.g, want.g, tolerance) << what;
  EXPECT_NEAR(got.b, want.b, tolerance) << what;
  EXPECT_NEAR(got.a, want.a, tolerance) << what;
}

// The base style that other tests copy and alter. With radius 20 the straight edges run from x =
// 20 to 80 and from y = 20 to 40, so samples at x = 50 or y = 30 stay clear of the corner arcs.
RoundedRectStyle Panel() {
  RoundedRectStyle style;
  style.size = {100, 60};
  style.radius = 20;
  style.fill.color = {1, 0, 0, 1};
  return style;
}

TEST(SpriteGenerator, RoundedRectIsClearAtTheCornersFilledInsideAndSmoothOnTheArc) {
  const GeneratedSprite sprite = SpriteGenerator::RoundedRect(Panel());
  const UiImage& img = sprite.image;
  ASSERT_EQ(img.width, 100);
  ASSERT_EQ(img.height, 60);
  ASSERT_EQ(img.channels, 4);
  // Pixel (3, 3) is inside the bounding box but outside the arc: its middle is about 23.3 from the
  // arc's centre at (20, 20), more than the radius. Only the first pair names its type; that fixes
  // the list's element type for the rest.
  for (const auto& [x, y] : {std::pair{0, 0}, {99, 0}, {0, 59}, {99, 59}, {3, 3}}) {
    EXPECT_EQ(PixelUp(img, x, y).a, 0) << x << "," << y;
  }
  ExpectColour(PixelUp(img, 50, 30), {255, 0, 0, 255}, 0, "centre");
  ExpectColour(PixelUp(img, 0, 30), {255, 0, 0, 255}, 0, "straight left edge: fully covered");
  ExpectColour(PixelUp(img, 50, 59), {255, 0, 0, 255}, 0, "straight top edge");
  // On the corner arc, 20 px from the corner's centre at (20, 20), coverage is partial.
  const int arc = PixelUp(img, 5, 6).a;
  // The pixel's middle, (5.5, 6.5), is 19.8 from the arc's centre, so the edge at 20 cuts through
  // the pixel.
  EXPECT_GT(arc, 0);
  EXPECT_LT(arc, 255);
  // Colour stays pure where it is partly transparent (straight alpha).
  EXPECT_EQ(PixelUp(img, 5, 6).r, 255);
  // No shadow means no margin around the shape. The borders must still take in the whole radius,
  // or stretching the sprite would distort the curved corners.
  EXPECT_EQ(sprite.padding.left, 0.0f);
  EXPECT_GE(sprite.borders.left, 20.0f);
  EXPECT_GE(sprite.borders.top, 20.0f);
}

TEST(SpriteGenerator, BorderSitsInsideTheEdge) {
  RoundedRectStyle style = Panel();
  style.borderWidth = 4;
  style.borderColor = {0, 0, 1, 1};
  // Binding a reference to a member of a returned temporary keeps the whole temporary alive as
  // long as the reference.
  const UiImage& img = SpriteGenerator::RoundedRect(style).image;
  // The border takes the outer 4 px, so x = 1 and y = 58 lie within it. x = 6 is two pixels past
  // its inner edge, clear of any blending there.
  ExpectColour(PixelUp(img, 1, 30), {0, 0, 255, 255}, 0, "in the border");
  ExpectColour(PixelUp(img, 50, 58), {0, 0, 255, 255}, 0, "top border");
  ExpectColour(PixelUp(img, 6, 30), {255, 0, 0, 255}, 0, "just inside it");
  ExpectColour(PixelUp(img, 50, 30), {255, 0, 0, 255}, 0, "centre");
  EXPECT_EQ(PixelUp(img, 0, 0).a, 0);
}

TEST(SpriteGenerator, DropShadowFallsBelowAndFadesOut) {
  RoundedRectStyle style = Panel();
  style.shadow.enabled = true;
  // The style frame has y pointing up, so a negative offset drops the shadow.
  style.shadow.offset = {0, -8};
  style.shadow.blur = 4;
  style.shadow.color = {0, 0, 0, 0.5f};
  const GeneratedSprite sprite = SpriteGenerator::RoundedRect(style);
  const UiImage& img = sprite.image;
  const SpriteBorders& pad = sprite.padding;
  EXPECT_GT(pad.bottom, pad.top);  // room for the shadow below
  EXPECT_EQ(pad.left, pad.right);
  // The shape keeps its 100 x 60 pixels; the shadow's margins are added around it rather than
  // taken from it.
  EXPECT_EQ(img.width, 100 + static_cast<int>(pad.left + pad.right));
  EXPECT_EQ(img.height, 60 + static_cast<int>(pad.bottom + pad.top));
  const int x = img.width / 2;
  // The bottom padding is also the y at which the shape starts, so smaller values of y show shadow
  // alone.
  const int shapeBottom = static_cast<int>(pad.bottom);
  // Just below the shape: the shadow, dark and half-transparent at most.
  const Rgba under = PixelUp(img, x, shapeBottom - 2);
  EXPECT_EQ(under.r, 0);
  // The shadow's own edge lies 8 px below the shape, so this sample is 6 px inside it and should
  // be near full strength. Full strength is 0.5 * 255 = 127.5, hence the limit of 128.
  EXPECT_GT(under.a, 80);
  EXPECT_LE(under.a, 128);
  // Further down it fades, to nothing at the image's edge.
  EXPECT_LT(PixelUp(img, x, 2).a, under.a);
  EXPECT_LT(PixelUp(img, x, 0).a, 3);
  // Above the shape the shadow is hidden behind it: little shows.
  EXPECT_LT(PixelUp(img, x, img.height - 1).a, 3);
  // The shape itself is unchanged on top.
  ExpectColour(PixelUp(img, x, shapeBottom + 30), {255, 0, 0, 255}, 0, "centre");
  EXPECT_GE(sprite.borders.bottom, pad.bottom);

  // The shared sprite form keeps the pixels and the borders in left, bottom, right, top order.
  const Sprite shared = sprite.ToSprite("sprites/panel");
  EXPECT_EQ(shared.name, "sprites/panel");
  EXPECT_EQ(shared.width, img.width);
  EXPECT_EQ(shared.rgba, img.pixels);
  EXPECT_EQ(shared.border, glm::vec4(sprite.borders.left, sprite.borders.bottom, sprite.borders.right, sprite.borders.top));
  EXPECT_GT(shared.border.y, shared.border.w);  // the shadow's margin is below
}

// Stretching the middle of a nine-slice repeats its centre column and row, so every pixel
// between the borders has to equal its neighbours along the stretched direction.
void ExpectStretchable(const GeneratedSprite& sprite, const std::string& name) {
  const UiImage& img = sprite.image;
  // x0 is the first column of the middle slice and serves as the reference for the others; x1 is
  // one past its last column.
  const int x0 = static_cast<int>(sprite.borders.left);
  const int x1 = img.width - static_cast<int>(sprite.borders.right);
  const int y0 = static_cast<int>(sprite.borders.top);      // rows count from the top
  const int y1 = img.height - static_cast<int>(sprite.borders.bottom);
  // An empty middle would leave the loops nothing to compare and the check would pass for no
  // reason. ASSERT leaves only this helper, so the calling test goes on to its next style.
  ASSERT_LT(x0, x1) << name;
  ASSERT_LT(y0, y1) << name;
  int worst = 0;
  // This pass compares along x over the full height, which covers the top and bottom strips too;
  // the next does the same along y for the side strips. Comparing with the first column instead of
  // the adjacent one also catches a slow ramp, where neighbours differ by 1 but the ends by many.
  for (int y = 0; y < img.height; ++y) {
    for (int x = x0 + 1; x < x1; ++x) {
      for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(img.At(x, y, c) - img.At(x0, y, c)));
    }
  }
  for (int x = 0; x < img.width; ++x) {
    for (int y = y0 + 1; y < y1; ++y) {
      for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(img.At(x, y, c) - img.At(x, y0, c)));
    }
  }
  // One level of difference is allowed for rounding.
  EXPECT_LE(worst, 1) << name << ": the middle slice is not uniform";
}

TEST(SpriteGenerator, NineSliceBordersKeepCornersAndShadowOutOfTheMiddle) {
  RoundedRectStyle plain = Panel();
  RoundedRectStyle bordered = Panel();
  bordered.borderWidth = 6;
  RoundedRectStyle shadowed = Panel();
  // The borders now have to hold the shadow's reach as well as the corners, and the larger shape
  // still leaves a middle between them.
  shadowed.size = {160, 120};
  shadowed.shadow.enabled = true;
  shadowed.shadow.offset = {5, -10};
  shadowed.shadow.blur = 5;
  RoundedRectStyle sharp = Panel();
  sharp.radius = 0;
  sharp.borderWidth = 3;
  ExpectStretchable(SpriteGenerator::RoundedRect(plain), "plain");
  ExpectStretchable(SpriteGenerator::RoundedRect(bordered), "bordered");
  ExpectStretchable(SpriteGenerator::RoundedRect(shadowed), "shadowed");
  ExpectStretchable(SpriteGenerator::RoundedRect(sharp), "sharp");
}

TEST(SpriteGenerator, CirclesRingsAndGradients) {
  const GeneratedSprite disc = SpriteGenerator::Circle(40, ShapeFill{{0, 1, 0, 1}});
  ASSERT_EQ(disc.image.width, 40);
  EXPECT_EQ(PixelUp(disc.image, 0, 0).a, 0);
  ExpectColour(PixelUp(disc.image, 20, 20), {0, 255, 0, 255}, 0, "disc centre");
  ExpectColour(PixelUp(disc.image, 0, 20), {0, 255, 0, 255}, 60, "disc rim, mostly covered");
  // Half the diameter on the left keeps that half of the disc unstretched.
  EXPECT_EQ(disc.borders.left, 20.0f);  // stretches into a pill

  // The band covers distances 16 to 20 from the centre. Pixel x = 1 is 18.5 away and solid, while
  // x = 6 is 13.5 away and already in the hole.
  const GeneratedSprite ring = SpriteGenerator::Ring(40, 4, {1, 1, 1, 1});
  EXPECT_EQ(PixelUp(ring.image, 20, 20).a, 0);
  EXPECT_EQ(PixelUp(ring.image, 1, 20).a, 255);
  EXPECT_EQ(PixelUp(ring.image, 6, 20).a, 0);

  const GeneratedSprite bar = SpriteGenerator::Gradient({8, 32}, GradientDirection::Vertical, {1, 1, 1, 1}, {0, 0, 0, 1});
  // Starts above the largest channel value so the first row passes. The strict comparison then
  // rules out repeated rows: 255 levels over 32 rows is a drop of about 8 per row.
  int previous = 256;
  for (int row = 0; row < 32; ++row) {  // top to bottom: white to black
    const int v = bar.image.At(4, row, 0);
    EXPECT_LT(v, previous) << "row " << row;
    previous = v;
  }
  EXPECT_GT(bar.image.At(4, 0, 0), 245);
  EXPECT_LT(bar.image.At(4, 31, 0), 10);
  EXPECT_EQ(bar.borders.left + bar.borders.top, 0.0f);

  // Unusable values must still yield an image, of the smallest size, 1 x 1. NaN compares false
  // with everything, so an ordinary range check can let it slip through.
  RoundedRectStyle odd;
  odd.size = {0, -4};
  odd.radius = NAN;
  odd.borderWidth = -3;
  const GeneratedSprite tiny = SpriteGenerator::RoundedRect(odd);
  EXPECT_EQ(tiny.image.width, 1);
  EXPECT_EQ(tiny.image.height, 1);
}

// Only the success of the writes is checked here, not the pixels.
TEST(SpriteGenerator, WritesSamplesForInspection) {
  RoundedRectStyle panel;
  panel.size = {240, 160};
  panel.radius = 32;
  panel.fill = ShapeFill{{0.33f, 0.62f, 1.0f, 1}, {0.16f, 0.38f, 0.92f, 1}, GradientDirection::Vertical};
  panel.borderWidth = 6;
  panel.borderColor = {1, 1, 1, 1};
  panel.shadow.enabled = true;
  // Copied after the panel is complete, so the button takes over its border width and shadow. Its
  // radius of 45 is half the height of 90, which makes the ends semicircles.
  RoundedRectStyle button = panel;
  button.size = {200, 90};
  button.radius = 45;
  button.fill = ShapeFill{{0.55f, 0.9f, 0.3f, 1}, {0.25f, 0.7f, 0.15f, 1}, GradientDirection::Vertical};
  button.borderColor = {0.1f, 0.35f, 0.05f, 1};
  const std::filesystem::path dir = test::OutputDir();
  std::string error;
  EXPECT_TRUE(WritePng(SpriteGenerator::RoundedRect(panel).image, (dir / "sprite-panel.png").string(), error)) << error;
  EXPECT_TRUE(WritePng(SpriteGenerator::RoundedRect(button).image, (dir / "sprite-button.png").string(), error)) << error;
  EXPECT_TRUE(WritePng(SpriteGenerator::Circle(96, ShapeFill{{1, 0.8f, 0.1f, 1}}, 5, {0.6f, 0.35f, 0, 1}, panel.shadow).image,
                       (dir / "sprite-coin.png").string(), error))
      << error;
  EXPECT_TRUE(WritePng(SpriteGenerator::Ring(96, 8, {1, 1, 1, 0.8f}).image, (dir / "sprite-ring.png").string(), error))
      << error;
}

}  // namespace
}  // namespace rb
