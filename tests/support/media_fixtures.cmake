# The media fixture writer (media_fixtures.cpp) shared by tests and benchmarks. It writes HEIC through
# libheif whenever libheif is installed, also when Tovira itself is built without it, so the tests can
# show that such a build opens nothing.
if(NOT TARGET tovira_media_fixtures)
  add_library(tovira_media_fixtures STATIC "${CMAKE_CURRENT_LIST_DIR}/media_fixtures.cpp")
  target_link_libraries(tovira_media_fixtures PUBLIC Qt6::Gui)
  target_include_directories(tovira_media_fixtures PUBLIC "${PROJECT_SOURCE_DIR}/tests")
  pkg_check_modules(FIXTURE_LIBHEIF QUIET IMPORTED_TARGET libheif)
  if(FIXTURE_LIBHEIF_FOUND)
    target_link_libraries(tovira_media_fixtures PRIVATE PkgConfig::FIXTURE_LIBHEIF)
    target_compile_definitions(tovira_media_fixtures PRIVATE TOVIRA_FIXTURES_HAVE_LIBHEIF=1)
  else()
    target_compile_definitions(tovira_media_fixtures PRIVATE TOVIRA_FIXTURES_HAVE_LIBHEIF=0)
  endif()
  tovira_setup_target(tovira_media_fixtures OWN_PCH)
endif()
