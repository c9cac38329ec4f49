# Three precompiled headers, each compiled once: one for the libraries
# (position independent code), one for the benchmark programs and one for the
# test programs, whose own code is compiled without optimisation (the work they
# check runs in the optimised libraries, and a header is only reused by units
# of the same optimisation level).
# A target takes one with kn_use_pch(<target> LIB|PROGRAM|TEST).
set(KN_PCH_LIB_HEADERS <QString> <QStringList> <QVector> <QHash> <QDate> <QDateTime> <QWidget>
    <QLabel> <QLineEdit> <QPushButton> <QCheckBox> <QComboBox> <QGroupBox> <QGridLayout>
    <QVBoxLayout> <QHBoxLayout> <functional> <optional> <memory> <vector> <algorithm>)
set(KN_PCH_PROGRAM_HEADERS ${KN_PCH_LIB_HEADERS} <QApplication> <QRadioButton> <QListWidget> <QFile>
    <QDir> <gtest/gtest.h>)
# The test programs' header adds Qt's test library and the widgets the tests
# drive: each test program parsed them on its own.
set(KN_PCH_TEST_HEADERS ${KN_PCH_PROGRAM_HEADERS} <QTest> <QAction> <QTableWidget> <QTableView> <QHeaderView>
    <QTreeWidget> <QPlainTextEdit> <QMdiArea> <QMdiSubWindow> <QScrollArea> <QFileDialog> <QClipboard>
    <QTimer> <QElapsedTimer> <QPointer> <QRegularExpression> <QFileInfo> <QTemporaryDir>)

function(kn_pch_hosts)
  set(_dir ${CMAKE_BINARY_DIR}/kn_pch)
  file(CONFIGURE OUTPUT ${_dir}/libreria.cpp CONTENT "// Compiles the libraries' precompiled header.\n")
  file(CONFIGURE OUTPUT ${_dir}/programma.cpp CONTENT "int main() { return 0; }\n")
  add_library(kn_pch_lib STATIC ${_dir}/libreria.cpp)
  target_link_libraries(kn_pch_lib PRIVATE Qt6::Widgets)
  target_precompile_headers(kn_pch_lib PRIVATE ${KN_PCH_LIB_HEADERS})
  set_target_properties(kn_pch_lib PROPERTIES UNITY_BUILD OFF)
  if(KN_BUILD_TESTS OR KN_BUILD_BENCH)
    find_package(GTest REQUIRED)
  endif()
  # The programs' header serves the benchmarks only: a build without them
  # does not compile it.
  if(KN_BUILD_BENCH)
    add_executable(kn_pch_program ${_dir}/programma.cpp)
    target_link_libraries(kn_pch_program PRIVATE Qt6::Widgets GTest::gtest)
    target_precompile_headers(kn_pch_program PRIVATE ${KN_PCH_PROGRAM_HEADERS})
    set_target_properties(kn_pch_program PROPERTIES UNITY_BUILD OFF)
  endif()
  if(KN_BUILD_TESTS)
    # Qt's test library as the test programs use it: without the macros that
    # name each program's own folders (for QFINDTESTDATA, which no test uses),
    # which would make every program's header its own.
    find_package(Qt6 REQUIRED COMPONENTS Test)
    set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
    add_executable(kn_pch_test ${_dir}/programma.cpp)
    target_link_libraries(kn_pch_test PRIVATE Qt6::Widgets Qt6::Test GTest::gtest)
    target_precompile_headers(kn_pch_test PRIVATE ${KN_PCH_TEST_HEADERS})
    target_compile_options(kn_pch_test PRIVATE ${KN_TEST_OPTIMIZE})
    set_target_properties(kn_pch_test PROPERTIES UNITY_BUILD OFF)
  endif()
endfunction()

# kn_use_pch(<target> LIB|PROGRAM|TEST): the target reuses the shared header of its kind.
function(kn_use_pch target kind)
  if(kind STREQUAL "LIB")
    target_precompile_headers(${target} REUSE_FROM kn_pch_lib)
    target_link_libraries(${target} PRIVATE Qt6::Widgets)
  elseif(kind STREQUAL "TEST" AND TARGET kn_pch_test)
    target_precompile_headers(${target} REUSE_FROM kn_pch_test)
    target_compile_options(${target} PRIVATE ${KN_TEST_OPTIMIZE})
    target_link_libraries(${target} PRIVATE Qt6::Widgets Qt6::Test GTest::gtest)
  elseif(TARGET kn_pch_program)
    target_precompile_headers(${target} REUSE_FROM kn_pch_program)
    target_link_libraries(${target} PRIVATE Qt6::Widgets GTest::gtest)
  endif()
endfunction()

# kn_automoc(<target>): the meta-object compiler runs only for a target whose
# sources declare Qt meta-objects; for the others its step and its empty unit
# (which still loads the precompiled header) are left out.
function(kn_automoc target)
  get_target_property(_src ${target} SOURCES)
  get_target_property(_dir ${target} SOURCE_DIR)
  set(_moc OFF)
  foreach(f ${_src})
    get_filename_component(_abs ${f} ABSOLUTE BASE_DIR ${_dir})
    get_filename_component(_base ${_abs} NAME_WLE)
    get_filename_component(_fdir ${_abs} DIRECTORY)
    foreach(g ${_abs} ${_fdir}/${_base}.h)
      if(EXISTS ${g})
        file(STRINGS ${g} _m REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
        if(_m)
          set(_moc ON)
        endif()
      endif()
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC ${_moc})
endfunction()

# kn_automoc_all(<dir>): kn_automoc for every library and program of the folder and below.
function(kn_automoc_all dir)
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${_targets})
    get_target_property(_type ${t} TYPE)
    if(_type MATCHES "LIBRARY|EXECUTABLE")
      kn_automoc(${t})
    endif()
  endforeach()
  get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(d ${_subdirs})
    kn_automoc_all(${d})
  endforeach()
endfunction()

# kn_library(<name> [DEPS ...]): a static library of every .cpp in the folder.
# NOPCH: a library that does not link Qt Widgets.
function(kn_library name)
  cmake_parse_arguments(KN "NOPCH" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${KN_DEPS})
  if(NOT KN_NOPCH)
    kn_use_pch(${name} LIB)
  endif()
endfunction()

# kn_test(<name> DEPS ...): one test executable of every .cpp in the folder.
function(kn_test name)
  cmake_parse_arguments(KN "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${_src})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${KN_DEPS} GTest::gtest GTest::gtest_main)
  kn_use_pch(${name} TEST)
  target_compile_definitions(${name} PRIVATE KN_BUILT_PROGRAM_DIR="${KN_PROGRAM_DIR}"
                             KN_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  if(TARGET program_databases)
    add_dependencies(${name} program_databases)
  endif()
  kn_test_suites(${name})
endfunction()

# kn_test_suites(<target>): CTest runs each suite of the test program in one
# process (cmake/KnSuites.cmake), named "<folder>/<Suite>.*"; the list is
# written each time the program is linked.
function(kn_test_suites name)
  file(RELATIVE_PATH _folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  set(_list ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D EXE=$<TARGET_FILE:${name}> -D OUT=${_list} -D PREFIX=${_folder}/
            -D WORKDIR=${CMAKE_CURRENT_BINARY_DIR} -D PROGRAM_DIR=${KN_PROGRAM_DIR}
            -P ${PROJECT_SOURCE_DIR}/cmake/KnSuites.cmake
    BYPRODUCTS ${_list} VERBATIM)
  set(_include ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(WRITE ${_include}
    "if(EXISTS [==[${_list}]==])\n  include([==[${_list}]==])\nelse()\n"
    "  add_test([==[${_folder}/${name}_NOT_BUILT]==] [==[${name}_NOT_BUILT]==])\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_include})
endfunction()
