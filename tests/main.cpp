#include "support/game_test.h"

#include <csignal>

int main(int argc, char** argv)
{
    // Tests kill the peers that they write to.
    std::signal(SIGPIPE, SIG_IGN);
    testing::InitGoogleTest(&argc, argv);
    WatchLogInTests();
    StartEachTestAfresh();
    return RUN_ALL_TESTS();
}
