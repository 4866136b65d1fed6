# A module is the set of sources below one or more folders, less the
# sub-folders that are modules of their own, compiled once as a static library.
# The deliverables take every object of their modules (whole archive); a test
# or tool takes only the objects it reaches, so a test of one module does not
# need every other module to be complete. Sources are globbed so that adding a
# file needs no edit here.
function(station_module name)
  cmake_parse_arguments(M "" "" "FOLDERS;EXCLUDE;LINKS" ${ARGN})
  set(sources)
  foreach(folder ${M_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.c)
    list(APPEND sources ${found})
  endforeach()
  foreach(folder ${M_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${folder}/")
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
  set_target_properties(${name} PROPERTIES STATION_FOLDERS "${M_FOLDERS}")
endfunction()

# Links a program to libraries. The application library's modules that reach
# one another in both directions (see station_module_links) are linked, once
# any module is named, as one group that the linker rescans, taking only the
# objects the program reaches; the modules below them follow, each once, in
# the order of their links. The services library exports only its facade, so
# a program named to link it takes the services' module instead, and so do the
# application modules it links.
function(station_link target)
  get_property(application_modules GLOBAL PROPERTY STATION_APPLICATION_MODULES)
  get_property(grouped_modules GLOBAL PROPERTY STATION_GROUPED_MODULES)
  set_target_properties(${target} PROPERTIES STATION_STATIC_SERVICES ON)
  set(grouped)
  set(others)
  set(root)
  foreach(library ${ARGN})
    if(library IN_LIST application_modules)
      set(grouped ${grouped_modules})
      if(NOT library IN_LIST grouped_modules)
        list(APPEND others ${library})
      endif()
      if(NOT library MATCHES "^(shell|jobdb)$")
        set(root ON)
      endif()
    elseif(library STREQUAL "tesk")
      list(APPEND others services)
    else()
      list(APPEND others ${library})
    endif()
  endforeach()
  # Whatever links the toolkit or a module above it gets the root object, as the
  # library has it: built at load, the root hands the framework, the toolkit and
  # the message boxes what they reach of the top. Nothing below names the root,
  # so one source names it for the linker.
  if(root)
    target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/root_anchor.cpp)
    # The root's module comes first: its own links bring the layers below it,
    # each after the modules that reach it.
    list(PREPEND others root)
  endif()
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

# The module of the application library that holds a path below the source
# root: the one whose folder holds it most closely; empty outside them.
function(station_module_of path out_var)
  get_property(modules GLOBAL PROPERTY STATION_APPLICATION_MODULES)
  set(found)
  set(found_length 0)
  foreach(module ${modules})
    get_target_property(folders ${module} STATION_FOLDERS)
    foreach(folder ${folders})
      string(LENGTH "${folder}" length)
      if((path STREQUAL folder OR path MATCHES "^${folder}/") AND length GREATER found_length)
        set(found ${module})
        set(found_length ${length})
      endif()
    endforeach()
  endforeach()
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()

# Each module of the application library names the modules that the lines of
# the include list (docs/include-pairs.txt) let it include, so that the linker
# sees the layers too. A module whose links, followed on, lead neither back to
# it nor into a cycle is linked strictly, in the order of its links. The
# modules that reach each other both ways, directly or through others, and
# those that reach them, have no such order; station_link rescans them as one
# group.
function(station_module_links list_file)
  get_property(modules GLOBAL PROPERTY STATION_APPLICATION_MODULES)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
  file(STRINGS ${list_file} lines REGEX "^[A-Za-z0-9_./+-]+ *-> *[A-Za-z0-9_./+-]+ *:")
  foreach(module ${modules})
    set(links_${module})
  endforeach()
  set(with_lines)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ]+) *-> *[^ :]+ *:")
      station_module_of(${CMAKE_MATCH_1} from)
      list(APPEND with_lines ${from})
    endif()
  endforeach()
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ]+) *-> *([^ :]+) *:")
      set(from_path ${CMAKE_MATCH_1})
      station_module_of(${CMAKE_MATCH_2} to)
      # A line of a folder speaks for the modules of its sub-folders too while
      # they have no lines of their own.
      station_module_of(${from_path} from_modules)
      foreach(module ${modules})
        get_target_property(folders ${module} STATION_FOLDERS)
        foreach(folder ${folders})
          if(folder MATCHES "^${from_path}/" AND NOT module IN_LIST with_lines)
            list(APPEND from_modules ${module})
          endif()
        endforeach()
      endforeach()
      foreach(from ${from_modules})
        if(to AND NOT from STREQUAL to)
          list(APPEND links_${from} ${to})
        endif()
      endforeach()
    endif()
  endforeach()
  set(strict)
  set(added ON)
  while(added)
    set(added OFF)
    foreach(module ${modules})
      if(NOT module IN_LIST strict)
        set(below ON)
        foreach(link ${links_${module}})
          if(NOT link IN_LIST strict)
            set(below OFF)
          endif()
        endforeach()
        if(below)
          list(APPEND strict ${module})
          set(added ON)
        endif()
      endif()
    endforeach()
  endwhile()
  set(grouped ${modules})
  if(strict)
    list(REMOVE_ITEM grouped ${strict})
  endif()
  foreach(module ${modules})
    if(links_${module})
      list(REMOVE_DUPLICATES links_${module})
      # Link-only, so the modules' compile lines stay as they are; a library
      # that takes every module whole needs none of them again.
      target_link_libraries(${module} PRIVATE
        "$<$<NOT:$<BOOL:$<TARGET_PROPERTY:STATION_WHOLE_MODULES>>>:${links_${module}}>")
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY STATION_GROUPED_MODULES ${grouped})
  # Each strictly linked module is linked once more on its own, as a shared
  # library that may leave nothing undefined, so that a call into a module its
  # lines do not name fails the build. The sanitizers' runtimes are linked into
  # programs only, so their builds leave this check to the others.
  if(NOT STATION_SANITIZE AND NOT STATION_TSAN)
    foreach(module ${strict})
      add_library(${module}_link_check SHARED ${CMAKE_BINARY_DIR}/library_anchor.cpp)
      set_target_properties(${module}_link_check PROPERTIES STATION_STATIC_SERVICES ON)
      target_link_libraries(${module}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${module}>" -Wl,--no-undefined)
    endforeach()
  endif()
  message(STATUS "Modules linked strictly: ${strict}; rescanned as one group: ${grouped}")
endfunction()
