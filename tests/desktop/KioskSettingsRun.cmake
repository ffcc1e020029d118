# Kiosk mode from a settings file, headless: the settings named by --settings, and the user's
# default settings file found under $XDG_CONFIG_HOME when --settings is not given. A close
# request shows the exit question and the run goes on to its end; a kiosk value of the wrong
# type is named and leaves kiosk mode off, so the close quits.
#   cmake -DAPP=<balloons> -DDIR=<scratch folder> -P KioskSettingsRun.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../app/Expect.cmake)
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR}/config/balloons)

function(run name out)
  execute_process(COMMAND env XDG_CONFIG_HOME=${DIR}/config XDG_CONFIG_DIRS=${DIR}/none
                          ${APP} --headless --scene 01_Menu --seconds 3 --event 1:close --data-dir ${DIR}/${name} --log ${DIR}/${name}.log ${ARGN}
                  TIMEOUT 60 RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the ${name} run ended with ${rc}:\n${err}")
  endif()
  file(READ ${DIR}/${name}.log log)
  set(${out} "${log}" PARENT_SCOPE)
endfunction()

function(expect_kiosk log what)
  foreach(line "[Application] kiosk mode on" "[Application] kiosk mode: close requested; asking first" "[Popup.Open] name = ExitPopup"
               "[App] quit after 3")
    expect_contains("${log}" "${line}" "${what}")
  endforeach()
endfunction()

file(WRITE ${DIR}/kiosk.json "{\"kiosk\": true}")
run(named log --settings ${DIR}/kiosk.json)
expect_kiosk("${log}" "the log of a run with --settings")

file(WRITE ${DIR}/config/balloons/settings.json "{\"kiosk\": true}")
run(default log)
expect_kiosk("${log}" "the log of a run with the default settings file")
expect_contains("${log}" "[App] settings file ${DIR}/config/balloons/settings.json" "the log of a run with the default settings file")

file(WRITE ${DIR}/config/balloons/settings.json "{\"kiosk\": \"yes\"}")
run(wrong log)
expect_contains("${log}" "key 'kiosk' has the wrong type" "the log of a run with a kiosk text")
expect_contains("${log}" "[Application] close requested" "the log of a run with a kiosk text")
string(FIND "${log}" "kiosk mode on" on)
if(NOT on EQUAL -1)
  message(FATAL_ERROR "a kiosk text turned kiosk mode on:\n${log}")
endif()
