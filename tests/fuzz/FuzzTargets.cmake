# The fuzz targets and what every build of them shares: included by tests/fuzz/CMakeLists.txt (the
# libFuzzer binaries, HEROCITY_FUZZ on) and tests/fuzz/replay/CMakeLists.txt (the plain replay driver).
set(HEROCITY_FUZZ_DIR ${PROJECT_SOURCE_DIR}/tests/fuzz)
set(HEROCITY_FUZZ_TARGETS
  build_list clip command_line console_line controller materials navcache render_textures scene sprites store)

find_package(Recast REQUIRED COMPONENTS Detour)  # navcache asks the mesh it reads for paths

add_library(herocity_fuzz_support STATIC
  ${HEROCITY_FUZZ_DIR}/AssetCatalogue.cpp
  ${HEROCITY_FUZZ_DIR}/FuzzGame.cpp
  ${HEROCITY_FUZZ_DIR}/FuzzScratch.cpp
  ${HEROCITY_FUZZ_DIR}/FuzzTarget.cpp
)
target_include_directories(herocity_fuzz_support PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(herocity_fuzz_support PUBLIC herocity_app Recast::Detour PRIVATE nlohmann_json::nlohmann_json)

# herocity_fuzz_replay_tests(TARGET COMMAND...): one ctest per fuzz target that has regression inputs,
# running COMMAND with the target's name substituted for @TARGET@ and the inputs' paths appended.
function(herocity_fuzz_replay_tests)
  foreach(t ${HEROCITY_FUZZ_TARGETS})
    file(GLOB inputs CONFIGURE_DEPENDS ${HEROCITY_FUZZ_DIR}/regressions/${t}/*)
    if(inputs)
      string(REPLACE "@TARGET@" "${t}" command "${ARGN}")
      add_test(NAME fuzz.replay.${t} COMMAND ${command} ${inputs})
      set_tests_properties(fuzz.replay.${t} PROPERTIES LABELS unit)
    endif()
  endforeach()
endfunction()
