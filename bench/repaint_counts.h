#pragma once

// The shared file in which the preloaded counter counts each window's buffer
// swaps, that is its repaints, and the calls of its reshape handler, while
// the benchmark reads them: one 32-bit count of each for each toolkit window
// identifier below `repaintCountSlots`, the repaints first, in a file named
// by the environment variable `repaintCountsVariable`.
inline constexpr int repaintCountSlots = 16;
inline constexpr int reshapeCountsAt = repaintCountSlots;
inline constexpr int countSlots = 2 * repaintCountSlots;
inline constexpr const char *repaintCountsVariable = "QUILLMERE_REPAINT_COUNTS";
