#pragma once

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <string>

/// A language and a window shape that a screen must look right in.
struct Look {
    const char* language;
    int width, height;
};

/// Both languages at the three shapes: a small 4:3 screen, the interface's own, and a wide one.
constexpr Look looks[] = {{"English", 1024, 768}, {"English", 1280, 720}, {"English", 2560, 1080},
    {"Chinese", 1024, 768}, {"Chinese", 1280, 720}, {"Chinese", 2560, 1080}};

/// Names a test of a look, as "Chinese1024x768".
inline std::string LookName(const testing::TestParamInfo<Look>& look)
{
    return fmt::format("{}{}x{}", look.param.language, look.param.width, look.param.height);
}
