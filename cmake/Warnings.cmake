# Compile settings shared by every target of the project (engine, sdk, game, app, tests, bench):
# they link salvage_options, directly or through `engine`.
add_library(salvage_options INTERFACE)

target_compile_options(salvage_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                                 -Wold-style-cast -Woverloaded-virtual -Wnull-dereference)
if(SALVAGE_WARNINGS_AS_ERRORS)
  target_compile_options(salvage_options INTERFACE -Werror)
endif()

# Debug builds check bounds and preconditions inside libstdc++ (operator[], front() on empty, ...).
if(NOT EMSCRIPTEN)
  target_compile_definitions(salvage_options INTERFACE $<$<CONFIG:Debug>:_GLIBCXX_ASSERTIONS>)
endif()

if(SALVAGE_SANITIZE)
  if(EMSCRIPTEN)
    message(FATAL_ERROR "SALVAGE_SANITIZE is for native builds (the asan preset)")
  endif()
  target_compile_options(salvage_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
  target_link_options(salvage_options INTERFACE -fsanitize=address,undefined)
endif()

if(SALVAGE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SALVAGE_FUZZ needs clang with libFuzzer (the fuzz preset; tools/install-deps.sh fuzz)")
  endif()
  # Every library the fuzz programs link is instrumented for coverage and checked by the
  # sanitizers; the programs themselves add libFuzzer's main (fuzz/CMakeLists.txt). -O1 keeps the
  # runs fast while the stack traces stay readable. clang 14 cannot assemble the function-type
  # check (-fsanitize=function) of coroutines next to the coverage counters ("Cannot represent a
  # difference across sections"), so that one check of the undefined-behaviour set is left out.
  target_compile_options(salvage_options INTERFACE -O1 -g -fsanitize=fuzzer-no-link,address,undefined
                                                   -fno-sanitize=function -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined)
  target_link_options(salvage_options INTERFACE -fsanitize=address,undefined)
endif()

if(EMSCRIPTEN)
  # Emscripten turns C++ exceptions off by default, and then any throw aborts the program. Every
  # object file must agree, GoogleTest's included, so this goes into the global flags rather than
  # onto salvage_options: it is needed both when compiling and when linking.
  #
  # -mtail-call: a coroutine whose await_suspend returns a coroutine_handle (symmetric transfer,
  # engine/tasks/Task.h) resumes the next one through a guaranteed tail call, and clang 14 rejects
  # it without WebAssembly's tail-call feature ("WebAssembly 'tail-call' feature not enabled"), at
  # every optimisation level. Runtimes: node 20 has it on; node 18 needs
  # --experimental-wasm-return-call (tests/CMakeLists.txt passes it); browsers since 2023.
  string(APPEND CMAKE_CXX_FLAGS " -fexceptions -mtail-call")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " -fexceptions -mtail-call")
  # The link step runs emscripten's JavaScript passes under node, which need Debian's acorn from
  # /usr/share/nodejs. Set NODE_PATH for the linker so a plain `cmake --build` works as well.
  if(EXISTS /usr/share/nodejs/acorn)
    set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
  endif()
  # clang 14 enables coroutines with -std=c++20 (no -fcoroutines-ts needed), but libc++ 13 has
  # only <experimental/coroutine> (see engine/tasks/Coroutine.h), and every coroutine then warns
  # that std::experimental::coroutine_traits is deprecated. It is the only one there is.
  include(CheckCXXCompilerFlag)
  check_cxx_compiler_flag(-Wno-deprecated-experimental-coroutine SALVAGE_HAVE_WNO_EXPERIMENTAL_COROUTINE)
  if(SALVAGE_HAVE_WNO_EXPERIMENTAL_COROUTINE)
    target_compile_options(salvage_options INTERFACE -Wno-deprecated-experimental-coroutine)
  endif()
endif()
