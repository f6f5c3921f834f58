# One library per source folder and the subfolders named in FOLDERS: every
# *.cc except *_test.cc goes into the library, every *_test.cc into one test
# executable of the library.
function(vodrix_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS;FOLDERS" ${ARGN})
  set(lib_sources)
  set(test_sources)
  foreach(folder IN ITEMS . LISTS ARG_FOLDERS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cc)
    file(GLOB found_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_test.cc)
    list(APPEND lib_sources ${found})
    list(APPEND test_sources ${found_tests})
  endforeach()
  if(test_sources)
    list(REMOVE_ITEM lib_sources ${test_sources})
  endif()
  if(lib_sources)
    add_library(${name} STATIC ${lib_sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  if(test_sources)
    add_executable(${name}_test ${test_sources})
    target_link_libraries(${name}_test PRIVATE ${name} ${ARG_TEST_DEPS}
                          GTest::gmock GTest::gtest_main)
    # Where tests find their baseline files (the discovered tests' ENVIRONMENT
    # keeps only its first variable with this CMake).
    target_compile_definitions(${name}_test PRIVATE
                               VODRIX_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
    gtest_discover_tests(${name}_test
      DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VODRIX_SOURCE_DIR=${PROJECT_SOURCE_DIR};VODRIX_BINARY_DIR=${PROJECT_BINARY_DIR}")
  endif()
endfunction()

# Fails the configuration when one of `targets` links `forbidden`, directly
# or through another library: the libraries below the shell never link it.
function(vodrix_forbid_links forbidden)
  foreach(start IN LISTS ARGN)
    if(NOT TARGET ${start})
      continue()
    endif()
    set(todo ${start})
    set(seen)
    while(todo)
      list(POP_FRONT todo current)
      if(current IN_LIST seen OR NOT TARGET ${current})
        continue()
      endif()
      list(APPEND seen ${current})
      if(current STREQUAL forbidden)
        message(FATAL_ERROR "${start} links ${forbidden}, a library above it")
      endif()
      get_target_property(type ${current} TYPE)
      if(type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
      else()
        get_target_property(links ${current} LINK_LIBRARIES)
      endif()
      if(links)
        list(APPEND todo ${links})
      endif()
    endwhile()
  endforeach()
endfunction()

# Runs the scenario tests of `test_target` once more with the driver on the
# Qt renderer (offscreen), which catches what only the renderer does; their
# names end in ".qt".
function(vodrix_qt_scenarios test_target)
  if(TARGET ui_qt)
    gtest_discover_tests(${test_target}
      DISCOVERY_MODE PRE_TEST
      TEST_SUFFIX .qt
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES ENVIRONMENT "VODRIX_UIDRIVE_QT=1")
  endif()
endfunction()
