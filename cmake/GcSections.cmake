# Unused code left out of the programs, for every target defined after this file is included: each function
# and each datum in a section of its own, so that the linker drops those nothing reaches. A static library's
# object is linked whole when one of its symbols is needed, which put much of the settings and kit code the
# windows use into tovira-saver. Optimised builds only: a debug build keeps every function for the debugger
# and links faster. Instrumented builds (sanitizers, fuzzing) stay as they were; their size does not matter.
if(TOVIRA_GC_SECTIONS AND NOT TOVIRA_SANITIZE AND NOT TOVIRA_BUILD_FUZZ)
  set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  add_compile_options("$<${optimised}:-ffunction-sections;-fdata-sections>")
  add_link_options("$<${optimised}:LINKER:--gc-sections>")
endif()
