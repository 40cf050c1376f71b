# Helpers shared by every directory's CMakeLists.txt.

set(ORV_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
file(MAKE_DIRECTORY ${ORV_BIN_DIR})

# Environment of every test. Under the sanitizers, leak reports are off:
# the programs keep their records (obstacks, definitions, link statements)
# until they exit, by design; and a failed huge allocation returns null as
# the host's allocator does, so the out-of-memory paths can be tested.
set(ORV_TEST_ENVIRONMENT "ORV_BIN=${ORV_BIN_DIR};ORV_SOURCE=${PROJECT_SOURCE_DIR}")
if(SANITIZE)
  list(APPEND ORV_TEST_ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1")
endif()

# orv_add_subdirectories(): adds every subdirectory of the current directory
# that has a CMakeLists.txt, in name order (one per area of tests, fuzz
# targets or benchmarks).
# A subdirectory without one holds data (fixtures, scripts the tests run);
# one that holds unit-test sources (*_test.cc) without a CMakeLists.txt is
# an error, since its tests would silently never be built.
function(orv_add_subdirectories)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    elseif(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child})
      file(GLOB unbuilt ${CMAKE_CURRENT_SOURCE_DIR}/${child}/*_test.cc)
      if(unbuilt)
        message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${child} holds tests but no CMakeLists.txt")
      endif()
    endif()
  endforeach()
endfunction()

# orv_source_tree(OUT DIR): DIR and each directory below it, in name order,
# for orv_sources.
function(orv_source_tree out dir)
  file(GLOB_RECURSE below LIST_DIRECTORIES true RELATIVE ${dir} ${dir}/*)
  set(dirs ${dir})
  list(SORT below)
  foreach(child IN LISTS below)
    if(IS_DIRECTORY ${dir}/${child})
      list(APPEND dirs ${dir}/${child})
    endif()
  endforeach()
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# orv_sources(OUT DIR...): the .cc files of each directory DIR (not of its
# subdirectories; a relative DIR is taken from the current source directory)
# but its main.cc. A program's main() stands in the main.cc of its own
# directory, which only orv_program compiles, so no library carries a main().
function(orv_sources out)
  set(srcs)
  foreach(dir IN LISTS ARGN)
    get_filename_component(dir ${dir} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB dir_srcs CONFIGURE_DEPENDS ${dir}/*.cc)
    list(FILTER dir_srcs EXCLUDE REGEX "/main\\.cc$")
    list(APPEND srcs ${dir_srcs})
  endforeach()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# orv_library(NAME LIBS...): a static library from the sources of the current
# directory (orv_sources), with the source root on the include path.
function(orv_library name)
  orv_sources(srcs ${CMAKE_CURRENT_SOURCE_DIR})
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARGN)
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()

# The installed programs are optimised across files at link time (ThinLTO,
# -O3). The libraries they link are compiled a second time for that, as
# "<library>_lto" twins, so that the unit tests keep linking plain objects
# and their links stay quick. The sanitizer, fuzzing and debugging builds
# link plainly. Relinks reuse the optimised objects of unchanged files.
if(SANITIZE OR FUZZ OR CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(ORV_LTO_DEFAULT OFF)
else()
  set(ORV_LTO_DEFAULT ON)
endif()
option(ORV_LTO "Build the programs with link-time optimisation" ${ORV_LTO_DEFAULT})
set(ORV_LTO_FLAGS -O3 -flto=thin)

# orv_lto_twin(LIB OUT): makes the link-time-optimised twin of LIB (an alias
# stands for its target) and of every library it links, once, and sets OUT
# to the twin's name. The twins are made at the end of the configuration,
# when every library exists; a twin with generated sources (the parsers)
# waits for its library, whose directory holds the rules that make them.
function(orv_lto_twin lib out)
  get_target_property(real ${lib} ALIASED_TARGET)
  if(NOT real)
    set(real ${lib})
  endif()
  set(twin ${real}_lto)
  if(NOT TARGET ${twin})
    get_target_property(srcs ${real} SOURCES)
    add_library(${twin} STATIC ${srcs})
    get_target_property(dir ${real} SOURCE_DIR)
    foreach(src IN LISTS srcs)
      get_source_file_property(generated ${src} DIRECTORY ${dir} GENERATED)
      if(generated)
        add_dependencies(${twin} ${real})
        break()
      endif()
    endforeach()
    get_target_property(incs ${real} INCLUDE_DIRECTORIES)
    get_target_property(public_incs ${real} INTERFACE_INCLUDE_DIRECTORIES)
    target_include_directories(${twin} PRIVATE ${incs} PUBLIC ${public_incs})
    target_compile_options(${twin} PRIVATE ${ORV_LTO_FLAGS})
    get_target_property(deps ${real} LINK_LIBRARIES)
    if(deps)
      foreach(dep IN LISTS deps)
        orv_lto_twin(${dep} dep_twin)
        target_link_libraries(${twin} PUBLIC ${dep_twin})
      endforeach()
    endif()
  endif()
  set(${out} ${twin} PARENT_SCOPE)
endfunction()

# Links every program to the twins of its libraries (run once, deferred to
# the end of the top directory).
function(orv_link_lto_programs)
  get_property(programs GLOBAL PROPERTY ORV_LTO_PROGRAMS)
  foreach(name IN LISTS programs)
    get_property(plibs GLOBAL PROPERTY ORV_LTO_LIBS_${name})
    set(libs)
    foreach(lib IN LISTS plibs)
      orv_lto_twin(${lib} twin)
      list(APPEND libs ${twin})
    endforeach()
    target_link_libraries(${name} PRIVATE ${libs})
  endforeach()
endfunction()
if(ORV_LTO)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL orv_link_lto_programs)
endif()

# orv_program(NAME MAIN FILE LIBRARIES libs... [ALIASES names...]): an
# installed program in build/bin, made of its main file (the main.cc of its
# directory) and the libraries it links; the rest of its code is in those
# libraries. Each alias is a symbolic link to the program beside it, a
# further name that the program answers to.
function(orv_program name)
  cmake_parse_arguments(P "" "MAIN" "LIBRARIES;ALIASES" ${ARGN})
  if(NOT P_MAIN OR NOT P_LIBRARIES OR P_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "orv_program(${name}): give MAIN and LIBRARIES, and nothing else but ALIASES")
  endif()
  get_filename_component(main_name ${P_MAIN} NAME)
  if(NOT main_name STREQUAL "main.cc")
    message(FATAL_ERROR "orv_program(${name}): the main file is the main.cc of the program's directory")
  endif()
  add_executable(${name} ${P_MAIN})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(ORV_LTO)
    set_property(GLOBAL APPEND PROPERTY ORV_LTO_PROGRAMS ${name})
    set_property(GLOBAL PROPERTY ORV_LTO_LIBS_${name} ${P_LIBRARIES})
    target_compile_options(${name} PRIVATE ${ORV_LTO_FLAGS})
    target_link_options(${name} PRIVATE ${ORV_LTO_FLAGS} -Wl,--thinlto-cache-dir=${CMAKE_BINARY_DIR}/lto-cache)
  else()
    target_link_libraries(${name} PRIVATE ${P_LIBRARIES})
  endif()
  # A run is often over in a few milliseconds, and binding the shared C++
  # and support libraries at each start was a good part of it: every
  # program carries its own copy (not with the sanitizers or the fuzzers,
  # whose run-times want the shared ones).
  if(NOT SANITIZE AND NOT FUZZ)
    target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ORV_BIN_DIR})
  foreach(alias IN LISTS P_ALIASES)
    add_custom_command(TARGET ${name} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E create_symlink ${name} $<TARGET_FILE_DIR:${name}>/${alias})
  endforeach()
endfunction()

# orv_gtest(NAME LABEL label SOURCES... LIBS libs...): a GoogleTest program
# registered with CTest, each test carrying the label of its directory.
function(orv_gtest name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS ${T_LABEL}
    ENVIRONMENT "${ORV_TEST_ENVIRONMENT}")
endfunction()

# orv_script_test(NAME LABEL label COMMAND cmd...): an end-to-end test that runs
# a script; exit status 77 means a peer tool is missing and the test is skipped.
function(orv_script_test name)
  cmake_parse_arguments(T "" "LABEL" "COMMAND" ${ARGN})
  add_test(NAME ${name} COMMAND ${T_COMMAND})
  set_tests_properties(${name} PROPERTIES LABELS ${T_LABEL} SKIP_RETURN_CODE 77
    ENVIRONMENT "${ORV_TEST_ENVIRONMENT}")
endfunction()

# orv_fuzzer(NAME SOURCES... LIBS libs...): a libFuzzer target, built only
# with -DFUZZ=ON.
function(orv_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
endfunction()

# orv_fuzz_coverage(LIB...): in the fuzzing build, compiles the libraries
# with the fuzzer's coverage, as the targets' own sources are.
function(orv_fuzz_coverage)
  if(FUZZ)
    foreach(lib IN LISTS ARGN)
      target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link)
    endforeach()
  endif()
endfunction()

# orv_grammar(TARGET GRAMMAR): generates an LALR(1) parser from GRAMMAR (a
# path relative to the current source directory) at build time and adds it to
# TARGET. The generated header is included as "<grammar base name>.h"; the
# report with the symbol, rule and state counts and the conflicts is written
# next to it as <base name>.report.
function(orv_grammar target grammar)
  get_filename_component(base ${grammar} NAME_WE)
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/generated)
  file(MAKE_DIRECTORY ${out_dir})
  add_custom_command(
    OUTPUT ${out_dir}/${base}.cc ${out_dir}/${base}.h ${out_dir}/${base}.report
    COMMAND parsergen -v ${out_dir}/${base}.report ${CMAKE_CURRENT_SOURCE_DIR}/${grammar}
            ${out_dir}/${base}.cc ${out_dir}/${base}.h
    DEPENDS parsergen ${CMAKE_CURRENT_SOURCE_DIR}/${grammar}
    COMMENT "Generating the parser of ${grammar}")
  target_sources(${target} PRIVATE ${out_dir}/${base}.cc)
  target_include_directories(${target} PUBLIC ${out_dir})
endfunction()
