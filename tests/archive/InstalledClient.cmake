# Builds and runs a client program against the archive library as installed:
# the build's Pakrune component goes into a temporary prefix, and a small
# project finds it there with find_package, links it and runs.
# Given: BUILD_DIR, WORK_DIR (a scratch folder of this build's own, made
# anew and removed), CLIENT_SOURCE, GENERATOR, CXX, BUILD_TYPE, FLAGS (the
# compiler and linker flags the build's libraries need, e.g. sanitizers).
set(work "${WORK_DIR}")
file(REMOVE_RECURSE "${work}")

function(step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    file(REMOVE_RECURSE "${work}")
    message(FATAL_ERROR "${what} failed (${rc}):\n${out}")
  endif()
  message("${out}")
endfunction()

step("installing" ${CMAKE_COMMAND} --install "${BUILD_DIR}" --component Pakrune --prefix "${work}/prefix")
step("configuring the client" ${CMAKE_COMMAND} -S "${CLIENT_SOURCE}" -B "${work}/build" -G "${GENERATOR}"
  "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}"
  "-DCMAKE_CXX_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}"
  "-DCMAKE_PREFIX_PATH=${work}/prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
step("building the client" ${CMAKE_COMMAND} --build "${work}/build")
file(MAKE_DIRECTORY "${work}/files")
step("running the client" "${work}/build/ArchiveClient" "${work}/files")
file(REMOVE_RECURSE "${work}")
