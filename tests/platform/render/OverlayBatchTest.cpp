/*
 * Checks how overlay draws are collected into vertices, indices and commands. Each test opens a
 * batch with Begin, draws into it, then reads back the commands, whose index ranges must line up
 * with the shared index list. Scissor and texture are the state that splits runs, and a rejected
 * draw has to leave the lists as they were.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/OverlayBatch.h"

namespace rb {
namespace {

TEST(OverlayBatch, MergesRunsThatShareTextureAndScissor) {
  OverlayBatch b;
  b.Begin({1920, 1080});
  const TextureId atlas{3, 1};
  b.DrawQuad({0, 0}, {10, 10}, {1, 1, 1, 1});
  b.DrawQuad({20, 0}, {30, 10}, {1, 0, 0, 1});
  b.DrawQuad({0, 20}, {10, 30}, {1, 1, 1, 1}, atlas);
  b.SetScissor({5, 5, 100, 50});
  b.DrawQuad({0, 40}, {10, 50}, {1, 1, 1, 1}, atlas);
  b.DrawQuad({0, 60}, {10, 70}, {1, 1, 1, 1}, atlas);
  b.ClearScissor();
  b.DrawQuad({0, 80}, {10, 90}, {1, 1, 1, 1}, atlas);

  // Seven draws before and after the scissor changes give four runs: two plain quads (2 x 6 = 12
  // indices), one atlas quad, two scissored atlas quads, one atlas quad. The last has the same
  // state as commands[1] but stays separate, because the scissored run lies between them and
  // merging would change the draw order.
  const auto commands = b.Commands();
  ASSERT_EQ(commands.size(), 4u);
  EXPECT_FALSE(commands[0].texture.IsSet());
  EXPECT_EQ(commands[0].indexCount, 12u);
  EXPECT_EQ(commands[1].texture, atlas);
  EXPECT_FALSE(commands[1].scissor.has_value());
  ASSERT_TRUE(commands[2].scissor.has_value());
  EXPECT_EQ(commands[2].scissor->width, 100);
  EXPECT_EQ(commands[2].indexCount, 12u);
  EXPECT_FALSE(commands[3].scissor.has_value());
  // Runs tile the index list in order.
  std::uint32_t next = 0;
  for (const OverlayCommand& c : commands) {
    EXPECT_EQ(c.firstIndex, next);
    next += c.indexCount;
  }
  EXPECT_EQ(next, b.Indices().size());
}

TEST(OverlayBatch, QuadShowsTheImageUprightWithYUp) {
  OverlayBatch b;
  b.Begin({100, 100});
  b.DrawQuad({10, 20}, {30, 60}, {1, 1, 1, 1}, {}, {0.25f, 0.5f}, {0.75f, 1.0f});
  // The corner with the highest y (top of the screen) takes uvMin's v: the image's top row.
  for (const OverlayVertex& v : b.Vertices()) {
    EXPECT_FLOAT_EQ(v.uv.y, v.position.y == 60.0f ? 0.5f : 1.0f);
    EXPECT_FLOAT_EQ(v.uv.x, v.position.x == 10.0f ? 0.25f : 0.75f);
  }
}

TEST(OverlayBatch, RejectsMalformedTrianglesWhole) {
  OverlayBatch b;
  b.Begin({100, 100});
  const std::vector<OverlayVertex> tri{{{0, 0}}, {{10, 0}}, {{0, 10}}};
  EXPECT_FALSE(b.DrawTriangles(tri, std::vector<std::uint32_t>{0, 1}));
  // Three vertices allow indices 0 to 2, so 3 is one past the end.
  EXPECT_FALSE(b.DrawTriangles(tri, std::vector<std::uint32_t>{0, 1, 3}));
  std::vector<OverlayVertex> bad = tri;
  bad[1].position.x = INFINITY;
  EXPECT_FALSE(b.DrawTriangles(bad, std::vector<std::uint32_t>{0, 1, 2}));
  EXPECT_TRUE(b.Vertices().empty());
  EXPECT_TRUE(b.Commands().empty());
  ASSERT_TRUE(b.DrawTriangles(tri, std::vector<std::uint32_t>{2, 1, 0}));
  EXPECT_EQ(b.Indices()[0], 2u);

  b.SetScissor({0, 0, -5, 10});
  ASSERT_TRUE(b.DrawTriangles(tri, std::vector<std::uint32_t>{0, 1, 2}));
  // The width of -5 is clamped to 0.
  EXPECT_EQ(b.Commands().back().scissor->width, 0);
  EXPECT_EQ(b.Indices().back(), 5u);  // Indices are offset to this call's vertices.
}

}  // namespace
}  // namespace rb
