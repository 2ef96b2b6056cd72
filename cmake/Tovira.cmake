# Shared build settings for every Tovira target.

set(TOVIRA_PCH_HEADERS
  <QString> <QStringList> <QList> <QHash> <QMap> <QVariant> <QColor> <QPointF> <QSizeF> <QRectF>
  <QDateTime> <QJsonObject> <QJsonArray> <QJsonDocument> <QJsonValue> <QByteArray>
  <functional> <memory> <optional> <vector> <string> <algorithm> <cmath>)

# tovira_setup_target(<target>): warnings, include root and the shared precompiled header.
function(tovira_setup_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(TOVIRA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_precompile_headers(${target} PRIVATE ${TOVIRA_PCH_HEADERS})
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
