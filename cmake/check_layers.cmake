# Keeps the libraries running one way: platform <- store <- ui <- app <-
# payroll, reports, elda, companions <- shell <- apps. Run by CTest (test
# "layers") with -DVODRIX_SOURCE_DIR=<source tree>; fails naming every
# include that reaches a library above the including one.

cmake_minimum_required(VERSION 3.25)

# The folders below src whose includes are limited, with the include roots
# they may use. payroll/calc and ui/qt count as roots of their own.
set(limited
  "platform|platform testing"
  "store|platform store testing"
  "ui|platform store ui testing"
  "ui/qt|platform store ui ui/qt testing"
  "payroll/calc|platform store payroll/calc testing"
  "app|platform store ui payroll/calc app testing")
# The folders below the shell, with everything under them.
set(below_shell platform store ui app payroll reports elda companions)

function(include_root path out)
  if(path MATCHES "^(payroll/calc|ui/qt)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(path MATCHES "^([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# The roots of the quoted includes of `file`, as "root|line" items.
function(quoted_includes file out)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(found)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" path "${line}")
    include_root("${path}" root)
    list(APPEND found "${root}|${path}")
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(violations)
foreach(rule IN LISTS limited)
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 allowed)
  string(REPLACE " " ";" allowed "${allowed}")
  file(GLOB files "${VODRIX_SOURCE_DIR}/src/${folder}/*.h" "${VODRIX_SOURCE_DIR}/src/${folder}/*.cc")
  foreach(file IN LISTS files)
    quoted_includes("${file}" includes)
    foreach(item IN LISTS includes)
      string(REPLACE "|" ";" pair "${item}")
      list(GET pair 0 root)
      list(GET pair 1 path)
      if(root AND NOT root IN_LIST allowed)
        file(RELATIVE_PATH rel "${VODRIX_SOURCE_DIR}" "${file}")
        list(APPEND violations "${rel} includes \"${path}\"")
      endif()
    endforeach()
  endforeach()
endforeach()

foreach(folder IN LISTS below_shell)
  file(GLOB_RECURSE files "${VODRIX_SOURCE_DIR}/src/${folder}/*.h"
       "${VODRIX_SOURCE_DIR}/src/${folder}/*.cc")
  foreach(file IN LISTS files)
    quoted_includes("${file}" includes)
    foreach(item IN LISTS includes)
      if(item MATCHES "^shell\\|(.*)$")
        file(RELATIVE_PATH rel "${VODRIX_SOURCE_DIR}" "${file}")
        list(APPEND violations "${rel} includes \"${CMAKE_MATCH_1}\"")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(REMOVE_DUPLICATES violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes against the direction of the layers:\n  ${text}")
endif()
