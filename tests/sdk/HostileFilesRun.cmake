# End to end: hostile outside files never take the app down. Each run goes on to its end with one
# clear line about the file, and what was good in it is kept.
#   cmake -DAPP=<balloons> -DDIR=<scratch folder> -P HostileFilesRun.cmake
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})

# Runs the app headless with `args`; fails unless it ends normally. The log lands in `log_var`.
function(run name log_var)
  execute_process(COMMAND ${APP} --headless --seconds 5 --data-dir ${DIR}/${name} --log ${DIR}/${name}.log ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the app ended with ${rc}")
  endif()
  file(READ ${DIR}/${name}.log text)
  string(FIND "${text}" "[App] quit after" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: the run did not reach its end:\n${text}")
  endif()
  set(${log_var} "${text}" PARENT_SCOPE)
endfunction()

function(expect_once name text part)
  string(REPLACE "${part}" "" without "${text}")
  string(LENGTH "${text}" a)
  string(LENGTH "${without}" b)
  string(LENGTH "${part}" p)
  math(EXPR count "(${a} - ${b}) / ${p}")
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${name}: '${part}' appears ${count} times, not once:\n${text}")
  endif()
endfunction()

function(expect_none name text part)
  string(FIND "${text}" "${part}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${name}: the log has '${part}':\n${text}")
  endif()
endfunction()

# The menu reads "games_settings" at about 3 s: without the line below, the good key was kept.
set(MENU_FAILED "Failed retrieving RemoteConfig info")
string(REPEAT "[" 100000 open)
string(REPEAT "]" 100000 close)

file(WRITE ${DIR}/deep.json "{\"games_settings\": [], \"deep\": ${open}${close}}")
run(deep log --remote-config ${DIR}/deep.json)
expect_once(deep "${log}" "key 'deep' is nested deeper than 64 levels; skipped")
expect_none(deep "${log}" "${MENU_FAILED}")

file(WRITE ${DIR}/null.json "{\"games_settings\": \"[]\", \"AdSettings\": null, \"count\": 3}")
run(null log --remote-config ${DIR}/null.json)
expect_once(null "${log}" "key 'AdSettings' has the wrong type (null); skipped")
expect_none(null "${log}" "${MENU_FAILED}")

string(REPEAT "x" 20971520 big)
file(WRITE ${DIR}/big.json "{\"games_settings\": [], \"big\": \"${big}\"}")
set(big "")
run(big log --remote-config ${DIR}/big.json)
expect_once(big "${log}" "big.json is unusable (larger than 16 MB); the defaults stay active")

# Settings: the managers' section over the scene's values, bad members warned about; a deep
# section is dropped alone; folders given as files are refused with one line.
file(WRITE ${DIR}/settings.json "{\"managers\": {\"AdsManager\": {\"m_initMode\": \"NORMAL\", \"m_adNetworksChoosen\": \"FASTEST\", \"m_testAds\": \"yes\"}}, \"sdk\": ${open}${close}}")
run(settings log --settings ${DIR}/settings.json)
expect_once(settings "${log}" "Initialization mode: NORMAL")
expect_once(settings "${log}" "Settings AdNetworks: ADMOB_LEVELPLAY")
expect_once(settings "${log}" "key 'managers.AdsManager.m_adNetworksChoosen' has an unknown value 'FASTEST'")
expect_once(settings "${log}" "key 'managers.AdsManager.m_testAds' has the wrong type (a text where true or false is expected); ignored")
expect_once(settings "${log}" "key 'sdk' is nested deeper than 64 levels; skipped")

file(MAKE_DIRECTORY ${DIR}/folder.json)
run(folders log --settings ${DIR}/folder.json --sdk ${DIR}/folder.json --remote-config ${DIR}/folder.json)
expect_once(folders "${log}" "cannot read the settings file ${DIR}/folder.json (a directory, not a file)")
expect_once(folders "${log}" "cannot read the SDK behaviour file ${DIR}/folder.json (a directory, not a file)")
expect_once(folders "${log}" "cannot read ${DIR}/folder.json (a directory, not a file); the defaults stay active")
