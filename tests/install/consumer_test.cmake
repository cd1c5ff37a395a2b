# Script run by CTest: install, configure the consumer, build it, run it.
file(REMOVE_RECURSE "${WORK_DIR}")
set(prefix "${WORK_DIR}/prefix")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "command failed (${rc}): ${ARGN}\n${out}\n${err}")
  endif()
  set(last_output "${out}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} --install "${BINARY_DIR}" --prefix "${prefix}")
# A folder's internal/ headers serve that folder alone: a game module must not be able to include them.
file(GLOB_RECURSE private_headers RELATIVE "${prefix}" "${prefix}/include/*")
list(FILTER private_headers INCLUDE REGEX "(^|/)internal/")
if(private_headers)
  message(FATAL_ERROR "the installed package holds private headers: ${private_headers}")
endif()
if(NOT EXISTS "${prefix}/include/engine/base/errors.h")
  message(FATAL_ERROR "the installed package lacks the public headers")
endif()
run(${CMAKE_COMMAND} -S "${CONSUMER_DIR}" -B "${WORK_DIR}/build" -G Ninja
    -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release)
run(${CMAKE_COMMAND} --build "${WORK_DIR}/build")
run("${WORK_DIR}/build/consumer")
if(NOT last_output MATCHES "shell [0-9]+\\.[0-9]+\\.[0-9]+")
  message(FATAL_ERROR "consumer printed an unexpected line: ${last_output}")
endif()
