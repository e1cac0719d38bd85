#pragma once

#include <functional>
#include <string>

/// What the command line says, apart from the settings that it overrides.
struct LaunchOptions {
    std::string dataFolder;
    std::string profile = "default";
    std::string server; ///< "HOST:PORT", or empty for the local one.
    int width = 1280, height = 720;
    bool fullScreen = false;

    // Only gorvash-drive offers these.
    bool window = false;
    std::string scene = "Boot";
};

enum class Program { Game, Driver };

/// A program's `main`: reads the command line, applies its settings and calls `run`. A wrong option or setting gets
/// one line and exit code 2, any other failure one line and exit code 1.
int Launch(Program program, int argc, char** argv, const std::function<void(const LaunchOptions&)>& run);
