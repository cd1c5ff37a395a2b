# Compiles fp_conversions_snippet.cpp once per case: case 0 must compile, every other case must fail on a
# deleted conversion (and not on anything else, which would make the test pass for the wrong reason).
# Arguments: -DCOMPILER=... -DSOURCE_DIR=... -DSNIPPET=... -DCASES=<last case number>
set(flags -std=c++20 -fsyntax-only -Wall -Wextra -Werror -I${SOURCE_DIR})
set(failures "")
foreach(case RANGE 0 ${CASES})
  execute_process(COMMAND ${COMPILER} ${flags} -DCASE=${case} ${SNIPPET}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(case EQUAL 0)
    if(NOT result EQUAL 0)
      string(APPEND failures "case 0 (the accepted conversions) does not compile:\n${out}\n")
    endif()
  elseif(result EQUAL 0)
    string(APPEND failures "case ${case} compiles, but its conversion narrows silently\n")
  elseif(NOT out MATCHES "deleted")
    string(APPEND failures "case ${case} fails for another reason than a deleted conversion:\n${out}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "every narrowing conversion is refused, the accepted ones compile")
