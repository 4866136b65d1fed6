# A module is the set of sources below one or more folders, compiled once as a
# static library. The deliverables take every object of their modules (whole
# archive); a test or tool takes only the objects it reaches, so a test of one
# module does not need every other module to be complete. Sources are globbed
# so that adding a file needs no edit here.
function(station_module name)
  cmake_parse_arguments(M "" "" "FOLDERS;LINKS" ${ARGN})
  set(sources)
  foreach(folder ${M_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.c)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    add_dependencies(${name} pool_catalogue)
    set_property(GLOBAL APPEND PROPERTY STATION_MODULES ${name})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_LINKS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_LINKS})
  endif()
endfunction()

# Links a program to libraries. The application library's modules refer to one
# another in both directions, and a module may hold a stand-in another one
# calls: naming any of them links all of them as one group that the linker
# rescans, taking only the objects the program reaches. The services library
# exports only its facade, so a program named to link it takes the services'
# module instead, and so do the application modules it links.
function(station_link target)
  get_property(application_modules GLOBAL PROPERTY STATION_APPLICATION_MODULES)
  set_target_properties(${target} PROPERTIES STATION_STATIC_SERVICES ON)
  set(grouped)
  set(others)
  foreach(library ${ARGN})
    if(library IN_LIST application_modules)
      set(grouped ${application_modules})
    elseif(library STREQUAL "tesk")
      list(APPEND others services)
    else()
      list(APPEND others ${library})
    endif()
  endforeach()
  if(grouped)
    list(JOIN grouped "," grouped_text)
    target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${grouped_text}>")
  endif()
  target_link_libraries(${target} PRIVATE ${others})
  # The program's own sources may name pool entries.
  add_dependencies(${target} pool_catalogue)
endfunction()

# One GoogleTest executable per folder under tests/, linked to the named targets;
# ctest ends a test after TIMEOUT seconds (120 unless given).
function(station_test_folder folder)
  cmake_parse_arguments(T "" "TIMEOUT" "LINKS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${folder})
  string(REPLACE "/" "_" target ${target})
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  station_link(${target} ${T_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${folder}/data"
    TEST_BUILD_DIR="${CMAKE_BINARY_DIR}")
  # Run where the compiler ran: a compiler cache with a base folder turns the
  # source paths relative to the build folder, and tests find their data by them.
  # A test that sets no root of its own gets one in the build folder, never the
  # user's instrument root.
  gtest_discover_tests(${target} WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "STATION_ROOT=${CMAKE_BINARY_DIR}/test-roots/${target}")
endfunction()
