# Keeps the libraries running one way. Run by CTest (test "layers") with
# -DVODRIX_SOURCE_DIR=<source tree>; fails naming every quoted include that
# reaches a library its folder may not use, and every exception below that
# no file needs any more.

cmake_minimum_required(VERSION 3.25)

# One row per library folder below src, lowest first, with the include roots
# its files may use (its subfolders count as the folder; ui/qt is a root of
# its own). Tests beside the sources may also include "testing".
set(layers
  "platform|platform"
  "store|platform store"
  "ui|platform ui"
  "ui/qt|platform ui ui/qt"
  "calc|platform store calc"
  "app|platform store ui calc app"
  "elda|platform store calc elda"
  "reports|platform store ui calc app elda reports"
  "payroll|platform store ui calc app elda reports payroll"
  "companions|platform store ui calc app reports companions"
  "shell|platform store ui calc app elda reports payroll shell")

# Includes allowed against the rows above, as "file|include". Each must
# still be found; remove an entry once its include is gone.
set(exceptions)

function(include_root path out)
  if(path MATCHES "^(ui/qt)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(path MATCHES "^([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# The paths of the quoted includes of `file`.
function(quoted_includes file out)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(found)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" path "${line}")
    list(APPEND found "${path}")
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The folders with a row of their own, so that a parent's files leave them out.
set(row_folders)
foreach(row IN LISTS layers)
  string(REGEX REPLACE "\\|.*" "" folder "${row}")
  list(APPEND row_folders "${folder}")
endforeach()

set(violations)
set(used_exceptions)
foreach(row IN LISTS layers)
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 folder)
  list(GET parts 1 allowed)
  string(REPLACE " " ";" allowed "${allowed}")
  file(GLOB_RECURSE files "${VODRIX_SOURCE_DIR}/src/${folder}/*.h"
       "${VODRIX_SOURCE_DIR}/src/${folder}/*.cc")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH rel "${VODRIX_SOURCE_DIR}/src" "${file}")
    set(own_row TRUE)
    foreach(other IN LISTS row_folders)
      if(NOT other STREQUAL folder AND rel MATCHES "^${other}/" AND other MATCHES "^${folder}/")
        set(own_row FALSE)
      endif()
    endforeach()
    if(NOT own_row)
      continue()
    endif()
    set(roots ${allowed})
    if(rel MATCHES "_test\\.cc$")
      list(APPEND roots testing)
    endif()
    quoted_includes("${file}" includes)
    foreach(path IN LISTS includes)
      include_root("${path}" root)
      if(NOT root OR root IN_LIST roots)
        continue()
      endif()
      if("src/${rel}|${path}" IN_LIST exceptions)
        list(APPEND used_exceptions "src/${rel}|${path}")
      else()
        list(APPEND violations "src/${rel} includes \"${path}\"")
      endif()
    endforeach()
  endforeach()
endforeach()

foreach(entry IN LISTS exceptions)
  if(NOT entry IN_LIST used_exceptions)
    list(APPEND violations "exception no longer needed: ${entry}")
  endif()
endforeach()

if(violations)
  list(REMOVE_DUPLICATES violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes against the direction of the layers:\n  ${text}")
endif()
