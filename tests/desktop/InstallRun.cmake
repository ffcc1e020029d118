# The installed game: `cmake --install` into a fresh prefix puts the program, its resources, the
# desktop entry, the icons and the man page in place, and the installed program runs headless
# for 5 s with the source and build folders out of its reach (hidden behind empty folders in a
# mount namespace of its own, where the system allows one). A copy of the program alone finds
# no resources and says where it looked.
# (A search of the program's bytes for the build's paths proves nothing: the compiler may store
# a literal in pieces, and a sanitizer build's debug information names its sources.)
#   cmake -DBUILD=<build folder> -DSOURCE=<source folder> -DMANPAGE=ON|OFF -P InstallRun.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../app/Expect.cmake)
string(RANDOM LENGTH 8 tag)
set(DIR /tmp/balloons-install-${tag})  # outside the folders that are hidden
set(PREFIX ${DIR}/prefix)
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  file(REMOVE_RECURSE ${DIR})
  message(FATAL_ERROR "cmake --install ended with ${rc}:\n${err}")
endif()

set(expected bin/balloons share/balloons/resources/Texts.csv share/balloons/resources/RemoteConfigDefaults.json
    share/balloons/resources/RemoteConfigDefaults.template.json share/applications/com.quillfen.balloons.desktop
    share/icons/hicolor/scalable/apps/com.quillfen.balloons.svg share/doc/balloons/settings.md share/doc/balloons/CREDITS)
foreach(size 16 22 24 32 48 64 128 256 512)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/com.quillfen.balloons.png)
endforeach()
if(MANPAGE)
  list(APPEND expected share/man/man6/balloons.6.gz)
endif()
foreach(file IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${file})
    file(REMOVE_RECURSE ${DIR})
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()

# Runs `command` with the source and build folders hidden when a mount namespace can be made.
execute_process(COMMAND unshare --mount --map-root-user true RESULT_VARIABLE no_namespace OUTPUT_QUIET ERROR_QUIET)
function(run_hidden out_rc out_err)
  if(no_namespace)
    message("no mount namespace here: the run cannot hide the build folder, only stay away from it")
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${DIR} TIMEOUT 120 RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  else()
    execute_process(COMMAND unshare --mount --map-root-user sh -c "mount -t tmpfs tmpfs \"$1\" && mount -t tmpfs tmpfs \"$2\" && [ ! -e \"$1/CMakeCache.txt\" ] && shift 2 && exec \"$@\""
                            sh ${BUILD} ${SOURCE} ${ARGN}
                    WORKING_DIRECTORY ${DIR} TIMEOUT 120 RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  endif()
  set(${out_rc} ${rc} PARENT_SCOPE)
  set(${out_err} "${err}" PARENT_SCOPE)
endfunction()

run_hidden(rc err ${PREFIX}/bin/balloons --headless --seconds 5 --data-dir ${DIR}/data --log ${DIR}/run.log)
if(NOT rc EQUAL 0 OR NOT EXISTS ${DIR}/run.log)
  file(REMOVE_RECURSE ${DIR})
  message(FATAL_ERROR "the installed program ended with ${rc}:\n${err}")
endif()
file(READ ${DIR}/run.log log)
foreach(line "[App] resources ${PREFIX}/share/balloons/resources" "SCENE NAME: 01_Menu" "[App] quit after 5")
  expect_contains("${log}" "${line}" "the installed program's log")
endforeach()
# It warns and errs exactly as the program of the build tree does in the same run.
execute_process(COMMAND ${BUILD}/balloons --headless --seconds 5 --data-dir ${DIR}/build-data --log ${DIR}/build.log
                TIMEOUT 120 RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
file(READ ${DIR}/build.log buildLog)
string(REGEX MATCHALL "[^\n]* (WARN|ERROR) [^\n]*" installedProblems "${log}")
string(REGEX MATCHALL "[^\n]* (WARN|ERROR) [^\n]*" buildProblems "${buildLog}")
if(NOT installedProblems STREQUAL buildProblems)
  file(REMOVE_RECURSE ${DIR})
  message(FATAL_ERROR "the installed program's warnings and errors differ from the build tree's:\n${installedProblems}\n---\n${buildProblems}")
endif()

# The program alone, away from its resources: one error naming both places, exit 2.
file(COPY ${PREFIX}/bin/balloons DESTINATION ${DIR}/alone)
run_hidden(rc err ${DIR}/alone/balloons --headless --seconds 1 --data-dir ${DIR}/data)
file(REMOVE_RECURSE ${DIR})
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "the program without resources ended with ${rc}:\n${err}")
endif()
expect_contains("${err}" "no resources folder beside the program (looked at ${DIR}/alone/resources, ${DIR}/share/balloons/resources)"
                "the error of the program without resources")
