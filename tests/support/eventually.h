#pragma once

#include <unistd.h>

/// Asks until the condition holds, for up to a minute or so.
template <class Condition>
bool Eventually(Condition condition)
{
    for (int tries = 0; tries < 12'000; ++tries) {
        if (condition())
            return true;
        usleep(5000);
    }
    return false;
}
