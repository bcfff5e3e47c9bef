#pragma once
// The HUD's colours and sizes, in canvas units of the 1080 x 1920 reference screen. White text
// stands on every fill below with at least 4.5:1 contrast, so the fills are kept that dark.
#include "platform/core/color.h"

namespace rf::hudStyle {

inline const Color kPanel = Color::hex(0x1c2a48, 0.88f);
inline const Color kPanelOutline = Color(1, 1, 1, 0.22f);
inline const Color kCard = Color::hex(0x2f4670);
inline const Color kText = Color::white();
inline const Color kTextDim = Color::hex(0xaab8d6);
inline const Color kGold = Color::hex(0xffd23f);
inline const Color kBuy = Color::hex(0x1b8035);
inline const Color kBuyOutline = Color::hex(0x0e5520);
inline const Color kInactive = Color::hex(0x586173);
inline const Color kInactiveOutline = Color::hex(0x414856);
inline const Color kNext = Color::hex(0xb35500);
inline const Color kNextOutline = Color::hex(0x7a3a00);
inline const Color kRocks = Color::hex(0x4aa3ff);
inline const Color kRocksOutline = Color::hex(0x2a6fc0);
inline const Color kBarBack = Color::hex(0x0c1427);
inline const Color kBarFill = Color::hex(0x5ee06f);
inline const Color kLoadingBack = Color::hex(0x123a7a);
inline const Color kShadow = Color(0, 0, 0, 0.45f);
inline const Color kCaptionBacking = Color::hex(0x141d33, 0.94f);

inline constexpr float kPanelRadius = 36;
inline constexpr float kButtonRadius = 30;
inline constexpr float kOutline = 5;
// The smallest font of any text: its capitals (0.73 of the font size) stand 24 pixels tall on a
// phone 720 pixels wide, where a canvas unit is two thirds of a pixel.
inline constexpr float kMinFont = 54;

}  // namespace rf::hudStyle
