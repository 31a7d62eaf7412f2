#pragma once
// Window geometry of the editor is given in twips: 15 to a pixel.
namespace qtkit {
constexpr int kTwipsPerPixel = 15;
constexpr int TwipsToPixels(long long twips) { return static_cast<int>(twips / kTwipsPerPixel); }
constexpr long long PixelsToTwips(int pixels) { return static_cast<long long>(pixels) * kTwipsPerPixel; }
} // namespace qtkit
