# Copies the generated default files into "\Windows" of the development root.
# A root that cannot be written (a read-only home on a build machine) only warns:
# the tests bring their own root.
execute_process(COMMAND ${CMAKE_COMMAND} -E make_directory ${ROOT}/Windows RESULT_VARIABLE made)
if(made EQUAL 0)
  execute_process(COMMAND ${CMAKE_COMMAND} -E copy ${FILES} ${ROOT}/Windows/ RESULT_VARIABLE copied)
endif()
if(NOT made EQUAL 0 OR NOT copied EQUAL 0)
  message(WARNING "The default parameter files could not be installed into ${ROOT}/Windows")
endif()
