# SPDX-FileCopyrightText: 2026 The Velmo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source of the game's logic includes Qt: the rules must stay plain C++.
set(found "")
foreach(dir ${DIRS})
  file(GLOB_RECURSE sources ${dir}/*.h ${dir}/*.cpp)
  foreach(src ${sources})
    file(STRINGS ${src} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q|qt)")
    if(lines)
      list(APPEND found "${src}: ${lines}")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Qt included in plain C++ logic:\n${found}")
endif()
message(STATUS "no Qt include in ${DIRS}")
