# Shared build settings for every Tovira target.

set(TOVIRA_PCH_HEADERS
  <QString> <QStringList> <QList> <QHash> <QMap> <QVariant> <QColor> <QPointF> <QSizeF> <QRectF>
  <QDateTime> <QJsonObject> <QJsonArray> <QJsonDocument> <QJsonValue> <QByteArray>
  <functional> <memory> <optional> <vector> <string> <algorithm> <cmath>)

# tovira_setup_target(<target> [OWN_PCH]): warnings and the precompiled header, shared unless OWN_PCH (a
# target that does not link the kit builds without the _REENTRANT of its -pthread, so the shared one does not fit).
function(tovira_setup_target target)
  cmake_parse_arguments(ARG "OWN_PCH" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(TOVIRA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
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
