# Shared compile settings for every target of the project.
add_library(fs_settings INTERFACE)
target_compile_options(fs_settings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Woverloaded-virtual
  -Wcast-align -Wnull-dereference -Wformat -Wformat-security -Wimplicit-fallthrough)
target_include_directories(fs_settings INTERFACE ${PROJECT_SOURCE_DIR})
# The sanitizer builds' objects, libraries and test programs take gigabytes: debug sections are
# written compressed (debuggers and the sanitizers' symbolizers read them), and where the linker and
# the C library allow it, relative relocations are packed, which the checks' per-site data makes
# the largest part of each program.
target_compile_options(fs_settings INTERFACE -gz)
target_link_options(fs_settings INTERFACE -gz)
include(CheckLinkerFlag)
check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" FS_LINKER_PACKS_RELOCATIONS)
if(FS_LINKER_PACKS_RELOCATIONS)
  target_link_options(fs_settings INTERFACE "LINKER:-z,pack-relative-relocs")
endif()
if(FS_WERROR)
  target_compile_options(fs_settings INTERFACE -Werror)
endif()
if(FS_SANITIZE)
  target_compile_options(fs_settings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(fs_settings INTERFACE -fsanitize=address,undefined)
endif()
if(FS_TSAN)
  target_compile_options(fs_settings INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(fs_settings INTERFACE -fsanitize=thread)
endif()

# fs_library(name dir...): one static library per layer, its sources found below the given folders.
# A layer with no sources yet makes no library.
function(fs_library name)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC fs_settings)
endfunction()

# fs_test(name dir libs...): one GoogleTest executable per library, its tests below dir; its main
# comes from test_support.
function(fs_test name dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT found)
    return()
  endif()
  add_executable(${name} ${found})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "FS_RESOURCES=${PROJECT_SOURCE_DIR}/resources")
endfunction()
