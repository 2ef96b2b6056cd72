# Shared build settings for every Tovira target.

set(TOVIRA_PCH_HEADERS
  <QString> <QStringList> <QList> <QHash> <QMap> <QVariant> <QColor> <QPointF> <QSizeF> <QRectF>
  <QDateTime> <QJsonObject> <QJsonArray> <QJsonDocument> <QJsonValue> <QByteArray>
  <functional> <memory> <optional> <vector> <string> <algorithm> <cmath>)

# tovira_setup_target(<target> [OWN_PCH|NO_PCH]): warnings and the precompiled header, shared unless OWN_PCH
# (a target that does not link the kit builds without the _REENTRANT of its -pthread, so the shared one does
# not fit); none with NO_PCH (a handful of files built with other code generation flags).
function(tovira_setup_target target)
  cmake_parse_arguments(ARG "OWN_PCH;NO_PCH" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(TOVIRA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(ARG_NO_PCH)
    return()
  endif()
  if(TARGET tovira_pch AND NOT ARG_OWN_PCH AND NOT target STREQUAL "tovira_pch")
    target_precompile_headers(${target} REUSE_FROM tovira_pch)
  else()
    target_precompile_headers(${target} PRIVATE ${TOVIRA_PCH_HEADERS})
  endif()
endfunction()

# tovira_add_shared_pch(): one precompiled header for every target after it. Each target compiling its own
# copy cost about 160 MB of disk and several seconds of compiler time apiece (some 50 targets). GCC takes a
# header built with fewer Qt module macros (the headers in it test none of them; -Winvalid-pch, an error
# under TOVIRA_WERROR, would say otherwise). Clang refuses any macro difference, so there each target keeps
# its own. Call it after the instrumentation flags are set, so that the header is built with them.
function(tovira_add_shared_pch)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  add_library(tovira_pch OBJECT "${PROJECT_SOURCE_DIR}/cmake/shared_pch.cpp")
  target_link_libraries(tovira_pch PRIVATE Qt6::Core Qt6::Gui PkgConfig::GIO)
  tovira_setup_target(tovira_pch)
endfunction()

# tovira_add_library(<name> DIRS <dirs…> [EXCLUDE <regex>] [BORROW <dirs…> MATCHING <regex>] LINKS <libs…>)
# Every .cpp directly inside the listed folders (relative to src/) belongs to the library, less those whose
# path matches EXCLUDE; BORROW adds the .cpp files of other folders whose path matches MATCHING.
function(tovira_add_library name)
  cmake_parse_arguments(ARG "" "EXCLUDE;MATCHING" "DIRS;LINKS;BORROW" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  foreach(dir IN LISTS ARG_BORROW)
    file(GLOB found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp")
    list(FILTER found INCLUDE REGEX "${ARG_MATCHING}")
    list(APPEND sources ${found})
  endforeach()
  if(sources STREQUAL "")
    # A folder whose subsystem has not landed yet: keep the target so dependants link.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  tovira_setup_target(${name})
endfunction()

# tovira_add_media_module(<name> DIRS <dirs…> [SOURCES <files…>] LINKS <libs…>): a decoder module
# "<name>.so" (see kit/media/media_module.h) of the .cpp files directly inside DIRS and the SOURCES
# (relative to src/), with what every module shares with the media library (image_source_backend.cpp). It
# is put beside `tovira`, where the program looks for it; tovira_copy_media_modules() puts copies beside
# other executables. Only the entry point is exported: the module's copies of kit code stay its own.
function(tovira_add_media_module name)
  cmake_parse_arguments(ARG "" "" "DIRS;SOURCES;LINKS" ${ARGN})
  set(sources "${PROJECT_SOURCE_DIR}/src/kit/media/image_source_backend.cpp")
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  foreach(file IN LISTS ARG_SOURCES)
    list(APPEND sources "${PROJECT_SOURCE_DIR}/src/${file}")
  endforeach()
  add_library(${name} MODULE ${sources})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}"
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON AUTOMOC OFF)
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PRIVATE Qt6::Gui ${ARG_LINKS})
  # A symbol left undefined fails the build, not the load. (Sanitizer runtimes are resolved at load.)
  if(NOT TOVIRA_SANITIZE AND NOT TOVIRA_BUILD_FUZZ)
    target_link_options(${name} PRIVATE "LINKER:--no-undefined")
  endif()
  tovira_setup_target(${name} NO_PCH)
  set_property(GLOBAL APPEND PROPERTY TOVIRA_MEDIA_MODULES ${name})
endfunction()

# tovira_copy_media_modules(<folder>): copies of the decoder modules in <folder>, for the executables
# built there (they look for the modules beside themselves), renewed whenever a module is rebuilt.
function(tovira_copy_media_modules folder)
  get_property(modules GLOBAL PROPERTY TOVIRA_MEDIA_MODULES)
  set(copies "")
  foreach(module IN LISTS modules)
    add_custom_command(OUTPUT "${folder}/${module}.so"
      COMMAND "${CMAKE_COMMAND}" -E copy_if_different "$<TARGET_FILE:${module}>" "${folder}/${module}.so"
      DEPENDS ${module}
      COMMENT "Copying ${module}.so into ${folder}")
    list(APPEND copies "${folder}/${module}.so")
  endforeach()
  string(MAKE_C_IDENTIFIER "${folder}" id)
  add_custom_target(tovira_media_modules_${id} ALL DEPENDS ${copies})
endfunction()
