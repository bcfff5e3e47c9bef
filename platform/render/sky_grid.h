#pragma once
// The sky is a grid over the screen, coloured per vertex by the direction it looks along (the
// sky program): a smooth gradient with no work per pixel beyond writing it. Far enough below
// the horizon, and away from the sun, the gradient is one flat colour, which the frame's clear
// already gives; only the rows above that line are drawn, so a camera looking down at the
// ground pays for little sky.
#include <vector>

#include "platform/core/math.h"

namespace rf::sky {

inline constexpr int kCols = 8;
inline constexpr int kRows = 24;
inline constexpr int kVerticesPerRow = kCols * 6;

// Where the gradient below the horizon reaches the ground colour: down * 6 = 1 in the program.
inline constexpr float kGroundBlendDepth = 1.0f / 6.0f;
// Nearer the sun than this (cosine of the angle) its glow still shows.
inline constexpr float kSunGlowCosine = 0.5f;

// Triangles of the grid in normalised device coordinates, row by row from the bottom.
std::vector<Vec2> gridVertices();

// The lowest grid row that can differ from the flat ground colour, for a camera at `eye` with
// `invViewProj`; `toSun` is the unit direction to the sun. kRows when none can.
int firstVisibleRow(const Mat4& invViewProj, const Vec3& eye, const Vec3& toSun);

}  // namespace rf::sky
