// SPDX-License-Identifier: MIT
#pragma once

#include "board.h"
#include "level_generator.h"

// The tally of a balanced board, which ends the scramble of a level from kFirstBalancedLevel
// on: the holes, and as many rings of each colour.
inline constexpr ColourTally kBalancedTally{kHolesPerLevel, kBalancedRingsPerColour,
                                            kBalancedRingsPerColour, kBalancedRingsPerColour};
