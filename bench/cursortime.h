// Input points built at the cursor, as mouse moves during a point prompt
// build them: seconds for one, the best of a few rounds over the places.
#pragma once

#include <algorithm>

#include "benchclock.h"
#include "hostcore.h"

inline double secondsPerInputPoint(AcApDocument* doc, const POINT* places, int n, int points = 20000, int rounds = 5)
{
    double best = 1e300;
    for (int round = 0; round < rounds; ++round) {
        double start = now();
        for (int i = 0; i < points; ++i)
            host::trackCursor(doc, places[i % n].x, places[i % n].y);
        best = std::min(best, (now() - start) / points);
    }
    return best;
}
