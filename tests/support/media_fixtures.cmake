# The media fixture writer (media_fixtures.cpp) shared by tests and benchmarks. It writes HEIC through
# libheif whenever libheif is installed, also when Tovira itself is built without it, so the tests can
# show that such a build opens nothing. libheif's encoder runs in a program of its own
# (heif_fixture_writer.cpp): the test programs never link libheif.
if(NOT TARGET tovira_media_fixtures)
  add_library(tovira_media_fixtures STATIC "${CMAKE_CURRENT_LIST_DIR}/media_fixtures.cpp")
  target_link_libraries(tovira_media_fixtures PUBLIC Qt6::Gui)
  target_include_directories(tovira_media_fixtures PUBLIC "${PROJECT_SOURCE_DIR}/tests")
  pkg_check_modules(FIXTURE_LIBHEIF QUIET IMPORTED_TARGET libheif)
  if(FIXTURE_LIBHEIF_FOUND)
    add_executable(heif_fixture_writer "${CMAKE_CURRENT_LIST_DIR}/heif_fixture_writer.cpp")
    target_link_libraries(heif_fixture_writer PRIVATE Qt6::Gui PkgConfig::FIXTURE_LIBHEIF)
    tovira_setup_target(heif_fixture_writer NO_PCH)
    add_dependencies(tovira_media_fixtures heif_fixture_writer)
    target_compile_definitions(tovira_media_fixtures PRIVATE
      "TOVIRA_HEIF_FIXTURE_WRITER=\"$<TARGET_FILE:heif_fixture_writer>\"")
  else()
    target_compile_definitions(tovira_media_fixtures PRIVATE "TOVIRA_HEIF_FIXTURE_WRITER=\"\"")
  endif()
  tovira_setup_target(tovira_media_fixtures OWN_PCH)
endif()
