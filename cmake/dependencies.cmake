find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

# Bullet's own CMake file is broken on Debian 12, and Recast has neither that nor a pkg-config file.
pkg_check_modules(packages REQUIRED IMPORTED_TARGET
    bullet egl fmt freetype2 glesv2 libcurl libenet libsodium openal openssl pugixml re2 sdl2 sqlite3 stb zlib)

add_library(libraries INTERFACE)
target_link_libraries(libraries INTERFACE PkgConfig::packages Threads::Threads Recast Detour DetourCrowd)

set(fontFolders /usr/share/fonts /usr/local/share/fonts)
find_file(GORVASH_TEXT_FONT Play-Bold.ttf PATHS ${fontFolders} PATH_SUFFIXES truetype/play REQUIRED)
find_file(GORVASH_CHINESE_FONT wqy-microhei.ttc PATHS ${fontFolders} PATH_SUFFIXES truetype/wqy REQUIRED)
find_file(GORVASH_ICON_FONT materialdesignicons-webfont.ttf PATHS ${fontFolders}
    PATH_SUFFIXES truetype/materialdesignicons-webfont REQUIRED)
file(CONFIGURE OUTPUT generated/font_files.h CONTENT [[
#pragma once

inline constexpr const char* textFontFile = "@GORVASH_TEXT_FONT@";
inline constexpr const char* chineseFontFile = "@GORVASH_CHINESE_FONT@";
inline constexpr const char* iconFontFile = "@GORVASH_ICON_FONT@";
]] @ONLY)
