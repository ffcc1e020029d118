# The command line refuses what it cannot honour, with one clear line, before the game starts.
#   cmake -DAPP=<balloons> -DDIR=<scratch folder> -P CommandLine.cmake
include(${CMAKE_CURRENT_LIST_DIR}/Expect.cmake)
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})

# Refused by the parser: exit 2, the reason and the way to --help on standard error.
set(refused
  "--seconds|nan|needs a number of seconds"
  "--seconds|1e39|needs a number of seconds"
  "--size|1280x720junk|--size needs WIDTHxHEIGHT"
  "--sceen=03_Main|unknown option --sceen"
  "--low-memory-at=nan|--low-memory-at needs a number"
  "--screenshot|nan:shot.png|--screenshot needs SECONDS:FILE"
  "--seconds|5|--screenshot|6:shot.png|comes after the end of the run"
  "--event|30:sleep|unknown kind 'sleep'")
foreach(case IN LISTS refused)
  string(REPLACE "|" ";" parts "${case}")
  list(POP_BACK parts expected)
  execute_process(COMMAND ${APP} --headless --data-dir ${DIR}/data ${parts} TIMEOUT 10 RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "'${parts}' ended with ${rc}, not 2:\n${err}")
  endif()
  expect_contains("${err}" "${expected}" "the error of '${parts}'")
  expect_contains("${err}" "Run 'balloons --help' for the options." "the error of '${parts}'")
endforeach()

# A scene that does not exist, a resources folder that does not exist: one error, no game.
foreach(case "--scene|Bogus|[App] there is no scene 'Bogus' (scenes: 00_Splash, 01_Menu"
             "--resources|${DIR}/nonexistent|[App] the resources folder ${DIR}/nonexistent is missing")
  string(REPLACE "|" ";" parts "${case}")
  list(POP_BACK parts expected)
  file(REMOVE ${DIR}/refused.log)
  execute_process(COMMAND ${APP} --headless --seconds 3 --data-dir ${DIR}/data --log ${DIR}/refused.log ${parts}
                  TIMEOUT 60 RESULT_VARIABLE rc ERROR_QUIET OUTPUT_QUIET)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "'${parts}' ended with ${rc}, not 2")
  endif()
  file(READ ${DIR}/refused.log log)
  expect_contains("${log}" "${expected}" "the log of '${parts}'")
  count_of("${log}" " ERROR " errors)
  count_of("${log}" " WARN " warnings)
  if(NOT errors EQUAL 1 OR NOT warnings EQUAL 0)
    message(FATAL_ERROR "'${parts}' should log one error and no warning:\n${log}")
  endif()
  string(FIND "${log}" "SCENE NAME" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "'${parts}' started a scene:\n${log}")
  endif()
endforeach()

# A screenshot that cannot be written out (a full disk) is reported, not announced as taken.
if(EXISTS /dev/full)
  execute_process(COMMAND ${APP} --headless --seconds 1.2 --data-dir ${DIR}/data --log ${DIR}/full.log --screenshot 1:/dev/full
                  TIMEOUT 60 RESULT_VARIABLE rc ERROR_QUIET OUTPUT_QUIET)
  file(READ ${DIR}/full.log log)
  expect_contains("${log}" "WARN [Render] cannot write the screenshot /dev/full" "the log of a screenshot to a full disk")
  string(FIND "${log}" "[App] screenshot /dev/full" at)
  if(NOT rc EQUAL 0 OR NOT at EQUAL -1)
    message(FATAL_ERROR "a screenshot to a full disk ended with ${rc} or was reported as taken:\n${log}")
  endif()
endif()
