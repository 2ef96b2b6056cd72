# Fails when an ELF file names a decoder library (libheif, FFmpeg's libav*/libsw*) among the libraries it
# needs: those are loaded with their module, at the first file that needs them.
#   cmake -DREADELF=<readelf> -DFILES=<file;…> -P no_decoder_links_test.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT READELF)
  message(FATAL_ERROR "no readelf")
endif()
set(failures "")
foreach(file IN LISTS FILES)
  execute_process(COMMAND "${READELF}" --dynamic "${file}" RESULT_VARIABLE status OUTPUT_VARIABLE dynamic
    ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "readelf failed on ${file}: ${errors}")
  endif()
  string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[(libheif|libav[a-z]*|libsw[a-z]*)\\.so[^]]*\\]" linked "${dynamic}")
  if(linked)
    list(APPEND failures "${file}: ${linked}")
  endif()
  string(REGEX MATCHALL "\\(NEEDED\\)" needed "${dynamic}")
  if(NOT needed)
    message(FATAL_ERROR "${file} needs no library at all: not the dynamic section of a program")
  endif()
endforeach()
if(failures)
  string(REPLACE ";" "\n  " listed "${failures}")
  message(FATAL_ERROR "decoder libraries linked directly:\n  ${listed}")
endif()
