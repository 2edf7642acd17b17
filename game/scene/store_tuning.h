// The authored values of the chest and the coin shop: prices, odds, and the timing of the
// opening clip. One place, so balancing the economy touches nothing else; the simulator's
// economy report reads the same values.
#pragma once

namespace store_tuning {

// ---- prices (coins) --------------------------------------------------------------------------------
/// One chest. A duplicate of tier 1 pays 15 .. 11 below it, so 16 or more keeps every pay-out at
/// a coin or more.
inline constexpr int kPriceChest = 40;
/// Five chests: a little cheaper than five single ones.
inline constexpr int kPriceChest5 = 175;
static_assert(kPriceChest >= 16, "a tier-1 duplicate would pay nothing or less");
static_assert(kPriceChest5 < 5 * kPriceChest, "five chests should cost less than five single ones");

// ---- odds (percent of the draws 1 .. 99) -------------------------------------------------------------
/// Draws up to this give tier 3.
inline constexpr int kPercentage3 = 5;
/// Draws up to this (and above kPercentage3) give tier 2; the rest tier 1.
inline constexpr int kPercentage2 = 15;
static_assert(0 <= kPercentage3 && kPercentage3 <= kPercentage2 && kPercentage2 <= 100);

// ---- the opening clip (seconds) ------------------------------------------------------------------------
inline constexpr float kShakeEnd = 0.9f;  ///< the chest shakes harder and harder
inline constexpr float kBurst = 1.0f;     ///< the lid bursts and the rays flash out
inline constexpr float kRiseEnd = 1.6f;   ///< the won ball has risen in its frame
/// A duplicate's coins may count up (its own clip). Before the selection below, which releases
/// the chest button and with it the count anyway.
inline constexpr float kShowCoins = 2.0f;
inline constexpr float kSelect = 2.2f;       ///< the won ball becomes the selected one
inline constexpr float kOpeningEnd = 3.6f;   ///< the buttons come back, the chest may be opened again
inline constexpr float kDuplicateIn = 1.7f;  ///< a duplicate's coin badge pops in (its own clip)
static_assert(kDuplicateIn < kShowCoins && kShowCoins < kSelect && kSelect < kOpeningEnd);
inline constexpr float kRevealBreath = 1.4f;  ///< the held reveal's rays and tap hint, one cycle
inline constexpr float kRevealOut = 0.2f;     ///< a tap fades the reveal away

// ---- panels (seconds) ---------------------------------------------------------------------------------
inline constexpr float kPanelIn = 0.25f;     ///< a warning or prompt fades in
inline constexpr float kWarningHold = 2.2f;  ///< and stays this long
inline constexpr float kWarningOut = 2.6f;   ///< then it is gone
inline constexpr float kEvolvePanelIn = 0.35f;
inline constexpr float kShowEvolution = 0.8f;  ///< the evolved skin shows on the buttons and on top

}  // namespace store_tuning
