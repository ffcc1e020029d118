# Device events in a headless run: the network watcher reports the loss and the return, the
# analytics file holds the disconnection event, and the first return from the background is
# the one that tries an app-open ad (the launch notification is the one the ads manager drops).
#   cmake -DAPP=<balloons> -DDIR=<scratch folder> -P DeviceEvents.cmake
include(${CMAKE_CURRENT_LIST_DIR}/Expect.cmake)
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})

execute_process(COMMAND ${APP} --headless --seconds 50 --data-dir ${DIR}/data --log ${DIR}/run.log
                        --event 30:offline --event 45:online --event 20:pause --event 22:resume
                TIMEOUT 60 RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the app ended with ${rc}:\n${err}")
endif()
file(READ ${DIR}/run.log log)

# An app-open attempt needs an ads manager that has passed; without one (no format in use) the
# return is counted but tries nothing. With the test ads the app-open ad has loaded by then and
# is shown. The count itself is tested against a fake adapter in tests/ads.
string(FIND "${log}" "[AdsManager.Initialize]: PASS" passed)
if(passed EQUAL -1)
  set(attempt_line)
  set(expected_attempts 0)
else()
  set(attempt_line "AppOpenAd is loaded -> Showing AppOpenAd...")
  set(expected_attempts 1)
endif()

# In this order: each event, then what the watcher makes of it.
set(from 0)
foreach(expected "[Device] event 20:pause" "[Device] event 22:resume" ${attempt_line}
                 "[Device] event 30:offline" "[NetworkDisconnectionEventSender] Event sent: 'no_internet_connection'"
                 "[NetworkManager.CheckNetworkReachability] Changed to: NotReachable" "[Device] event 45:online"
                 "[NetworkManager.CheckNetworkReachability] Changed to: ReachableViaLocalAreaNetwork")
  string(SUBSTRING "${log}" ${from} -1 rest)
  string(FIND "${rest}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "after character ${from} the log lacks '${expected}':\n${log}")
  endif()
  math(EXPR from "${from} + ${at}")
endforeach()
count_of("${log}" "Show AppOpenAd cancelled" refused)
count_of("${log}" "Showing AppOpenAd..." shown)
math(EXPR attempts "${refused} + ${shown}")
if(NOT attempts EQUAL expected_attempts)
  message(FATAL_ERROR "one pause and one return should make ${expected_attempts} app-open attempt, not ${attempts}:\n${log}")
endif()

file(READ ${DIR}/data/analytics.jsonl records)
expect_contains("${records}" "\"service\":\"firebase\",\"name\":\"no_internet_connection\"" "analytics.jsonl")

# The settings file scripts events too, together with the command line's.
file(WRITE ${DIR}/settings.json "{\"events\": [\"1:lowmemory\", \"2:sleep\"]}")
execute_process(COMMAND ${APP} --headless --seconds 3 --data-dir ${DIR}/settings --log ${DIR}/settings.log --settings ${DIR}/settings.json
                        --event 2:offline TIMEOUT 60 RESULT_VARIABLE rc ERROR_QUIET OUTPUT_QUIET)
file(READ ${DIR}/settings.log log)
foreach(expected "key 'events[1]' is not an event" "[Device] event 1:lowmemory" "[Device] event 2:offline")
  expect_contains("${log}" "${expected}" "the log of a run with the settings' events")
endforeach()
file(READ ${DIR}/settings/analytics.jsonl records)
expect_contains("${records}" "\"name\":\"low_memory\"" "analytics.jsonl of a run with the settings' events")
