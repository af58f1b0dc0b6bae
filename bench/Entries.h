// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the reading of an entry grows with its length (the number texts).
#include "Stats.h"

namespace bench {

// The best of `repeats` readings of long entries of every awkward shape, at 10,000 and
// at 100,000 characters: a linear reading takes about ten times as long for the longer.
Row longEntries(int repeats);

} // namespace bench
