# Third-party code. Everything comes from Debian's packages (tools/install-deps.sh installs them);
# nothing is vendored and nothing is downloaded at configure time.
#
#   salvage_thirdparty   header-only libraries the engine may use: nlohmann-json, glm, stb
#   CLI11::CLI11         command-line parsing, for the game executable only (native builds)
#
# GoogleTest and Google Benchmark are looked up in tests/ and bench/.

# The web preset sets SALVAGE_WEB; without emcmake it would quietly make a native build.
if(SALVAGE_WEB AND NOT EMSCRIPTEN)
  message(FATAL_ERROR "The web preset needs emscripten's toolchain: run `emcmake cmake --preset web` "
                      "(tools/install-deps.sh web installs emscripten)")
endif()

add_library(salvage_thirdparty INTERFACE)

if(EMSCRIPTEN)
  # Emscripten brings its own libc and libc++ and must never see /usr/include as a whole: glibc's
  # headers would shadow its own. Each library's folder is linked on its own into
  # <build>/sysheaders, and only that folder goes on the include path. A header folder somewhere
  # else can be given with -DSALVAGE_<NAME>_INCLUDE_DIR=<folder that holds nlohmann/, glm/, stb/>.
  set(SALVAGE_SYSHEADERS ${CMAKE_BINARY_DIR}/sysheaders)
  file(MAKE_DIRECTORY ${SALVAGE_SYSHEADERS})
  foreach(entry "NLOHMANN;nlohmann;nlohmann/json.hpp;nlohmann-json3-dev"
               "GLM;glm;glm/glm.hpp;libglm-dev"
               "STB;stb;stb/stb_image.h;libstb-dev")
    list(GET entry 0 var)
    list(GET entry 1 dir)
    list(GET entry 2 probe)
    list(GET entry 3 package)
    # The toolchain restricts find_* to emscripten's sysroot; these headers live on the host.
    find_path(SALVAGE_${var}_INCLUDE_DIR ${probe} PATHS /usr/include /usr/local/include
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT SALVAGE_${var}_INCLUDE_DIR)
      message(FATAL_ERROR "Header ${probe} not found (Debian package ${package}); "
                          "run tools/install-deps.sh core, or pass -DSALVAGE_${var}_INCLUDE_DIR=...")
    endif()
    set(link ${SALVAGE_SYSHEADERS}/${dir})
    file(REMOVE ${link})
    file(CREATE_LINK ${SALVAGE_${var}_INCLUDE_DIR}/${dir} ${link} SYMBOLIC)
  endforeach()
  # Native builds reach stb through pkg-config's -I/usr/include/stb, so both <stb_image.h> and
  # <stb/stb_image.h> work there; keep both spellings working here too.
  target_include_directories(salvage_thirdparty SYSTEM INTERFACE ${SALVAGE_SYSHEADERS}
                                                                   ${SALVAGE_SYSHEADERS}/stb)
else()
  find_package(nlohmann_json 3.10 REQUIRED)
  find_package(glm REQUIRED)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
  if(SALVAGE_BUILD_APP)
    find_package(CLI11 REQUIRED)
  endif()
  target_link_libraries(salvage_thirdparty INTERFACE nlohmann_json::nlohmann_json glm::glm)
  target_include_directories(salvage_thirdparty SYSTEM INTERFACE ${STB_INCLUDE_DIRS})
endif()

target_compile_definitions(salvage_thirdparty INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)
