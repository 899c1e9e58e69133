#pragma once
#include "platform/core/Percentile.h"

namespace pc::bench {

using pc::percentile;

} // namespace pc::bench
