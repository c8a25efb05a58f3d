// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>

#include "board.h"

// So that GoogleTest prints ring values as their numbers in failure messages.
inline void PrintTo(RingValue value, std::ostream *os) { *os << static_cast<int>(value); }
