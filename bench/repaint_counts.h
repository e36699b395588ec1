#pragma once

// The shared file in which the preloaded counter counts each window's buffer
// swaps, that is its repaints, while the benchmark reads them: one 32-bit
// count for each toolkit window identifier below `repaintCountSlots`, in a
// file named by the environment variable `repaintCountsVariable`.
inline constexpr int repaintCountSlots = 16;
inline constexpr const char *repaintCountsVariable = "QUILLMERE_REPAINT_COUNTS";
