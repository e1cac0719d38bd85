/*
 * Launches the program as the driver and serves commands until they end.
 */
#include "apps/drive/driver.h"

int main(int argc, char** argv)
{
    return Launch(Program::Driver, argc, argv, [](const LaunchOptions& options) { Driver(options).Serve(); });
}
