if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
    message(FATAL_ERROR "Gorvash needs clang 19 or later (g++ 12 miscompiles its coroutines). Use ./play or a preset.")
endif()

set(GORVASH_SANITIZERS "" CACHE STRING "Value of -fsanitize, or empty")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Thin archives only list their objects, which keeps the rebuild after one edit short.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <OBJECTS>")

add_compile_options(-Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers -gline-tables-only)
# libstdc++ 12 implements std::stable_sort with a function that it deprecates itself, and clang reports that.
add_compile_options(-Wno-deprecated-declarations)
# With the C++ library first, a template that it holds does not drag in some unrelated member of our archives.
add_link_options(-fuse-ld=mold -lstdc++ -Wl,--as-needed)

# Bounds checks in the standard containers: a bad index stops the program instead of corrupting a save.
add_compile_definitions(_GLIBCXX_ASSERTIONS GLM_FORCE_CTOR_INIT)

set(GORVASH_HOT_LEVEL -O2)
if(GORVASH_SANITIZERS)
    set(GORVASH_HOT_LEVEL -O1)
    add_compile_options(-fsanitize=${GORVASH_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${GORVASH_SANITIZERS})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # With paths relative to the checkout, all checkouts share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 ${CCACHE})
endif()
