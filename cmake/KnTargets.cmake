# kn_library(<name> [DEPS ...]): a static library of every .cpp in the folder.
function(kn_library name)
  cmake_parse_arguments(KN "" "" "DEPS;PCH" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${KN_DEPS})
  if(KN_PCH)
    target_precompile_headers(${name} PRIVATE ${KN_PCH})
  endif()
endfunction()

# kn_test(<name> DEPS ...): one test executable of every .cpp in the folder.
function(kn_test name)
  cmake_parse_arguments(KN "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${_src})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${KN_DEPS} GTest::gtest GTest::gtest_main)
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <QString>)
  target_compile_definitions(${name} PRIVATE KN_BUILT_PROGRAM_DIR="${KN_PROGRAM_DIR}"
                             KN_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  if(TARGET program_databases)
    add_dependencies(${name} program_databases)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KN_PROGRAM_DIR=${KN_PROGRAM_DIR}")
endfunction()
