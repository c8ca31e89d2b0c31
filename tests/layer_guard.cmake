# The layers the build keeps: includes a room may not use, planted beside
# one of its sources and compiled the way that source is (its library's
# flags and include roots, read from the build's compile_commands.json,
# from the source's own folder), must fail to compile; an include the room
# may use must compile. A change to CMakeLists.txt that opens a room to
# another, or compiles a room where its neighbours lie, fails here.
#   cmake -DCOMMANDS=<build>/compile_commands.json -P layer_guard.cmake
cmake_minimum_required(VERSION 3.25)

# One case a line: the library, the source the include is planted beside,
# the include, and whether the build must refuse it. The includes allowed
# are small headers, to keep the test quick: they show that the command
# compiles what it may.
set(CASES
  "brakvane_content|content/game.cpp|rules/turns.h|refused"
  "brakvane_content|content/game.cpp|../rules/turns.h|refused"
  "brakvane_content|content/game.cpp|content/mouse_button.h|allowed"
  "brakvane_rules|rules/turns.cpp|../screen/cell_info.h|refused"
  "brakvane_rules|rules/turns.cpp|screen/cell_info.h|refused"
  "brakvane_rules|rules/turns.cpp|content/mouse_button.h|allowed"
  "brakvane_platform|platform/sound.cpp|drawing/font.h|refused"
  "brakvane_platform|platform/sound.cpp|../drawing/font.h|refused"
  "brakvane_platform|platform/sound.cpp|content/mouse_button.h|allowed"
  "brakvane_drawing|drawing/font.cpp|rules/turns.h|refused"
  "brakvane_drawing|drawing/font.cpp|info/info_window.h|refused"
  "brakvane_drawing|drawing/font.cpp|../rules/turns.h|refused"
  "brakvane_drawing|drawing/font.cpp|platform/program_dir.h|allowed"
  "brakvane_info|info/info_window.cpp|screen/field_window.h|refused"
  "brakvane_info|info/info_window.cpp|../screen/field_window.h|refused"
  "brakvane_info|info/info_window.cpp|platform/program_dir.h|allowed"
  # A room the screen may use, but by a path of its own: only the roots lead there.
  "brakvane_screen|screen/field_window.cpp|../info/info_window.h|refused"
  "brakvane_screen|screen/field_window.cpp|platform/program_dir.h|allowed")

# The compile command of each source the cases name, by library and file:
# one pass over the build's commands.
file(READ ${COMMANDS} commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
set(wanted)
foreach(case ${CASES})
  string(REPLACE "|" ";" case "${case}")
  list(GET case 1 file)
  list(APPEND wanted ${file})
endforeach()
list(REMOVE_DUPLICATES wanted)
foreach(i RANGE ${last})
  string(JSON entry GET "${commands}" ${i})
  string(JSON source GET "${entry}" file)
  foreach(file ${wanted})
    if(source MATCHES "/${file}$")
      string(JSON command GET "${entry}" command)
      string(REGEX MATCH "/([^/]+)[.]dir/" library "${command}")
      set(library ${CMAKE_MATCH_1})
      string(JSON directory GET "${entry}" directory)
      separate_arguments(command UNIX_COMMAND "${command}")
      set(cmd_${library}_${file} "${command}")
      set(dir_${library}_${file} "${directory}")
      set(src_${library}_${file} "${source}")
    endif()
  endforeach()
endforeach()

set(failures)
set(linked)
set(n 0)
foreach(case ${CASES})
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 library)
  list(GET case 1 file)
  list(GET case 2 include)
  list(GET case 3 outcome)
  if(NOT DEFINED cmd_${library}_${file})
    message(FATAL_ERROR "${library} compiles no ${file}")
  endif()
  set(found_command "${cmd_${library}_${file}}")
  set(found_directory "${dir_${library}_${file}}")
  set(found_source "${src_${library}_${file}}")

  # The scratch source sits where the real one is compiled from, so a
  # relative include is looked up from the same folder.
  get_filename_component(folder ${found_source} DIRECTORY)
  math(EXPR n "${n} + 1")
  set(scratch ${folder}/layer_guard_${n}.cpp)
  file(WRITE ${scratch} "#include \"${include}\"\n")
  set(args)
  set(skip FALSE)
  foreach(arg ${found_command})
    if(skip)
      set(skip FALSE)
    elseif(arg STREQUAL "-o")
      set(skip TRUE)
    elseif(arg STREQUAL "${found_source}")
      list(APPEND args ${scratch})
    elseif(NOT arg STREQUAL "-c")
      list(APPEND args ${arg})
    endif()
  endforeach()
  execute_process(COMMAND ${args} -fsyntax-only
    WORKING_DIRECTORY ${found_directory}
    RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_VARIABLE output)
  file(REMOVE ${scratch})

  set(what "${include} beside ${file} (${library})")
  # A source compiled through a link is no guard: a compiler launcher that
  # follows the link (ccache with a base dir) compiles the room's own file,
  # in the room's own folder.
  if(IS_SYMLINK ${found_source} AND NOT ${found_source} IN_LIST linked)
    list(APPEND linked ${found_source})
    list(APPEND failures "${file} (${library}) is compiled through a link")
  endif()
  if(outcome STREQUAL "allowed")
    if(NOT result EQUAL 0)
      list(APPEND failures "${what} does not compile:\n${errors}")
    endif()
  elseif(result EQUAL 0)
    list(APPEND failures "${what} compiles: the build lets the room reach it")
  else()
    # Refused for the right reason: the include is not found, not some
    # other fault of the command.
    string(FIND "${errors}" "${include}" named)
    if(named EQUAL -1 OR NOT errors MATCHES "No such file|not found")
      list(APPEND failures "${what} fails, but not as an include not found:\n${errors}")
    endif()
  endif()
endforeach()

if(failures)
  string(JOIN "\n" report ${failures})
  message(FATAL_ERROR "${report}")
endif()
message(STATUS "${n} planted includes, each refused or compiled as it must")
