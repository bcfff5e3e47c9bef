/*
 * Holds the look shared by the HUD's builders: fill colours, mostly paired with an outline colour,
 * plus corner radii and an outline width. They are plain constants, so changing one restyles the
 * widgets built from it in several places at once.
 */
#pragma once
// The HUD's colours and sizes, in canvas units of the 1080 x 1920 reference screen.
#include "platform/core/color.h"

namespace rf::content::hudStyle {

inline const Color kPanel = Color::hex(0x1c2a48, 0.88f);
inline const Color kPanelOutline = Color(1, 1, 1, 0.22f);
inline const Color kCard = Color::hex(0x2f4670);
inline const Color kText = Color::white();
inline const Color kTextDim = Color::hex(0xaab8d6);
inline const Color kGold = Color::hex(0xffd23f);
inline const Color kBuy = Color::hex(0x3cc75a);
inline const Color kBuyOutline = Color::hex(0x1f8a38);
inline const Color kInactive = Color::hex(0x7d8799);
inline const Color kInactiveOutline = Color::hex(0x596273);
inline const Color kNext = Color::hex(0xff8c1a);
inline const Color kNextOutline = Color::hex(0xc25e00);
inline const Color kRocks = Color::hex(0x4aa3ff);
inline const Color kRocksOutline = Color::hex(0x2a6fc0);
inline const Color kBarBack = Color::hex(0x0c1427);
inline const Color kBarFill = Color::hex(0x5ee06f);
inline const Color kLoadingBack = Color::hex(0x1b5fbf);
inline const Color kShadow = Color(0, 0, 0, 0.45f);

inline constexpr float kPanelRadius = 36;
inline constexpr float kButtonRadius = 30;
// The base width; heavier frames add to it, such as the level-complete plate with 5 + 2 = 7.
inline constexpr float kOutline = 5;

}  // namespace rf::content::hudStyle
