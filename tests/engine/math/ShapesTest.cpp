/*
 * Checks the small value types for colours, rectangles and boxes: conversion, arithmetic, and what
 * counts as inside or overlapping. Edges are where the types differ: a rectangle leaves out its
 * max edges and does not overlap a neighbour that it only touches, while a box includes its faces
 * and does intersect one. The box tests change one object step by step, so their later
 * expectations depend on the earlier calls.
 */
#include <gtest/gtest.h>

#include "engine/math/Math.h"
#include "tests/engine/math/MathExpect.h"

namespace engine {
namespace {

using testing_math::Near;

TEST(ColorTest, ToBytesClampsAndRoundsHalvesToEven) {
  struct Case { float value; int expected; };
  // 0.5 * 255 = 127.5 -> 128 (even); 2.5 / 255 * 255 = 2.5 -> 2.
  for (Case c : {Case{0.0f, 0}, {1.0f, 255}, {0.5f, 128}, {2.5f / 255.0f, 2}, {-0.3f, 0}, {1.7f, 255}, {0.2f, 51}}) {
    Color32 bytes(Color(c.value, c.value, c.value, c.value));
    EXPECT_EQ(bytes.r, c.expected) << c.value;
    EXPECT_EQ(bytes.a, c.expected) << c.value;
  }
  Color back(Color32(255, 51, 0, 128));
  EXPECT_EQ(back, Color(1.0f, 0.2f, 0.0f, 128.0f / 255.0f));
}

TEST(ColorTest, ArithmeticAndLerp) {
  EXPECT_EQ(Color().a, 1.0f);
  EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
  EXPECT_EQ(Color::Clear().a, 0.0f);
  EXPECT_EQ(Color::White() * Color(0.5f, 0.25f, 1.0f, 0.5f), Color(0.5f, 0.25f, 1.0f, 0.5f));
  // Alpha takes part in the sums too: 1 + 1 - 1 = 1.
  EXPECT_EQ(Color::Red() + Color::Blue() - Color::Magenta(), Color(0, 0, 0, 1));
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2.0f), Color::White());
  EXPECT_EQ(Color::LerpUnclamped(Color::Black(), Color::Gray(), 2.0f), Color::White());
  EXPECT_NE(Color::Red(), Color(1.0f, 0.0f, 0.001f));
}

TEST(RectTest, EdgesContainmentAndOverlap) {
  // Given as corner and size, so the far edges are 10 + 30 = 40 and 20 + 40 = 60.
  const Rect r(10, 20, 30, 40);
  EXPECT_EQ(r.XMax(), 40.0f);
  EXPECT_EQ(r.YMax(), 60.0f);
  EXPECT_EQ(r.Center(), Vector2(25, 40));
  EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), r);
  EXPECT_TRUE(r.Contains(Vector2(10, 20)));   // min edges inside
  EXPECT_FALSE(r.Contains(Vector2(40, 30)));  // max edges outside
  EXPECT_FALSE(r.Contains(Vector2(5, 30)));
  // One unit of overlap in each direction: 39 to 40 and 59 to 60.
  EXPECT_TRUE(r.Overlaps(Rect(39, 59, 10, 10)));
  EXPECT_FALSE(r.Overlaps(Rect(40, 20, 10, 10)));  // only touching
}

TEST(BoundsTest, GrowsAndMeasures) {
  Bounds b(Vector3(1, 1, 1), Vector3(2, 4, 6));  // size, not extents
  EXPECT_TRUE(Near(b.extents, Vector3(1, 2, 3)));
  EXPECT_TRUE(Near(b.Min(), Vector3(0, -1, -2)));
  b.Encapsulate(Vector3(5, 0, 0));
  EXPECT_TRUE(Near(b.Min(), Vector3(0, -1, -2)));
  EXPECT_TRUE(Near(b.Max(), Vector3(5, 3, 4)));
  // This box spans (-1, 9, -1) to (1, 11, 1), so it moves the min in x and y and the max in y
  // only.
  b.Encapsulate(Bounds(Vector3(0, 10, 0), Vector3(2, 2, 2)));
  EXPECT_TRUE(Near(b.Max(), Vector3(5, 11, 4)));
  EXPECT_TRUE(Near(b.Min(), Vector3(-1, -1, -2)));
  b.Expand(2.0f);
  // The size was (6, 12, 6). Expand adds its amount to the whole size, 1 on each side, not 2.
  EXPECT_TRUE(Near(b.Size(), Vector3(8, 14, 8)));
}

TEST(BoundsTest, ContainmentDistanceAndIntersection) {
  Bounds b;
  b.SetMinMax(Vector3(0, 0, 0), Vector3(2, 2, 2));
  EXPECT_TRUE(b.Contains(Vector3(2, 2, 2)));  // faces inclusive
  EXPECT_FALSE(b.Contains(Vector3(2.01f, 1, 1)));
  // Each coordinate is clamped to the box separately: 5 to 2, 1 kept, -3 to 0.
  EXPECT_TRUE(Near(b.ClosestPoint(Vector3(5, 1, -3)), Vector3(2, 1, 0)));
  EXPECT_TRUE(Near(b.ClosestPoint(Vector3(1, 1.5f, 1)), Vector3(1, 1.5f, 1)));
  // The point is 3 beyond the box in x and 4 in z, while y lies within it and adds nothing.
  EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(5, 1, -4)), 9.0f + 16.0f);
  EXPECT_EQ(b.SqrDistance(Vector3(1, 1, 1)), 0.0f);
  // The other box spans x from 2 to 4 and shares only the face at x = 2.
  EXPECT_TRUE(b.Intersects(Bounds(Vector3(3, 1, 1), Vector3(2, 2, 2))));  // touching
  EXPECT_FALSE(b.Intersects(Bounds(Vector3(3.5f, 1, 1), Vector3(2, 2, 2))));
}

}  // namespace
}  // namespace engine
