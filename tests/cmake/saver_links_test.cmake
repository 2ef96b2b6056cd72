# Fails when tovira-saver holds code of a library it must not carry: the windows and the shell. The saver
# runs only the saver module, the face host and what lies below them.
#   cmake -DNM=<nm> -DPROGRAM=<tovira-saver> -DFORBIDDEN=<library.a;…> -P saver_links_test.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${PROGRAM}")
  message(FATAL_ERROR "no program at '${PROGRAM}'")
endif()
execute_process(COMMAND "${NM}" --defined-only --format=posix "${PROGRAM}"
  OUTPUT_VARIABLE program_symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NM} could not read '${PROGRAM}'")
endif()
# Only the names, one per line, for a lookup by regular expression.
string(REGEX REPLACE " [A-Za-z] [^\n]*" "" program_symbols "${program_symbols}")
set(program_symbols "\n${program_symbols}\n")

set(failures "")
set(checked 0)
foreach(library IN LISTS FORBIDDEN)
  # A library's own functions: strong text symbols, which no other library defines (inline and template
  # code is weak and may be shared).
  execute_process(COMMAND "${NM}" --defined-only --extern-only --format=posix "${library}"
    OUTPUT_VARIABLE library_symbols RESULT_VARIABLE result ERROR_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} could not read '${library}'")
  endif()
  string(REGEX MATCHALL "\n[^ \n]+ T " own "\n${library_symbols}")
  get_filename_component(name "${library}" NAME_WE)
  foreach(entry IN LISTS own)
    string(REGEX REPLACE "^\n([^ ]+) T $" "\\1" symbol "${entry}")
    math(EXPR checked "${checked} + 1")
    string(FIND "${program_symbols}" "\n${symbol}\n" found)
    if(NOT found EQUAL -1)
      list(APPEND failures "${name}: ${symbol}")
    endif()
  endforeach()
endforeach()
if(checked EQUAL 0)
  message(FATAL_ERROR "no function found in the forbidden libraries")
endif()
if(failures)
  list(LENGTH failures count)
  list(SUBLIST failures 0 20 shown)
  string(REPLACE ";" "\n  " listed "${shown}")
  message(FATAL_ERROR "tovira-saver holds ${count} functions of libraries it must not link, among them:\n  ${listed}")
endif()
message(STATUS "tovira-saver holds none of ${checked} functions of the windows and the shell")
