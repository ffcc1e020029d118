# End to end: the app run headless with remote ad settings.
#  1. the packaged remote defaults: both keys read without a failure line, the default rules;
#     the rules manager's settings from a settings file;
#  2. a --remote-config file setting both keys: the values taken are logged, the first game has a
#     normal banner, the second a collapsible one, and the game count is stored;
#  3. bad remote documents: defaults or cleaned values, one line each, and the game plays on.
#   cmake -DAPP=<balloons> -DDIR=<scratch folder> -P AppRun.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../app/Expect.cmake)
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})

function(run name)
  execute_process(COMMAND ${APP} --headless --seed 1 ${ARGN} --data-dir ${DIR}/${name} --log ${DIR}/${name}.log RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${name}: the app ended with ${rc}")
  endif()
  file(READ ${DIR}/${name}.log text)
  set(LOG "${text}" PARENT_SCOPE)
endfunction()


# 1. Packaged defaults.
run(defaults --seconds 5)
expect_in_order("[RemoteAdsConfigurationSetter] Retrieving AdsInfo" "[RemoteAdsConfigurationSetter] Time between fullscreen ads: 30"
                "[RemoteAdsConfigurationSetter] NoAds time. high-end: 0. low-end: 0"
                "[CollapsibleBannerManager.StartInitialization]" "Collapsible manager:\nstartingGame: 2\nfrequency: 2\nmaxTime: 30")
expect_count("ERROR retrieving json" 0)
expect_count("Error retrieving json" 0)

# The rules manager's scene settings from a settings file: no decision lines, a misspelt key warned.
file(WRITE ${DIR}/quiet.json [=[{"managers": {"CollapsibleBannerManager": {"_printLog": false, "DEBUG_forceCollapsibleAllways": true}}}]=])
run(quiet --autoplay --seconds 30 --settings ${DIR}/quiet.json)
expect_count("managers.CollapsibleBannerManager.DEBUG_forceCollapsibleAllways' is unknown; ignored" 1)
expect_in_order("SCENE NAME: 03_Main" "START ANIMATION!")
expect_count("Collapsible Manager ->" 0)

# 2. Both keys set remotely; the bot plays a round of the main game and starts the next.
file(WRITE ${DIR}/remote.json [=[{"AdSettings": {"TimeNoAds": 60, "TimeHighCPM": -5, "TimeBetweenFullScreenAds": 45, "ActionWithANR": 2},
 "CollapsibleSettings": "{\"Enabled\": 1, \"StartingGame\": 2, \"Frequency\": 2, \"MaxSecondsInGame\": 20}"}]=])
run(remote --autoplay --seconds 120 --remote-config ${DIR}/remote.json)
expect_in_order("[RemoteAdsConfigurationSetter] Retrieving AdsInfo"
                "[RemoteAdsConfigurationSetter] remote value 'AdSettings' key 'TimeHighCPM' is -5; 0 is used"
                "[RemoteAdsConfigurationSetter] Time between fullscreen ads: 45"
                "[RemoteAdsConfigurationSetter] NoAds time. high-end: 60. low-end: 0"
                "[RemoteAdsConfigurationSetter] HighCPM time. high-end: 0. low-end: 0"
                "Collapsible manager:\nstartingGame: 2\nfrequency: 2\nmaxTime: 20"
                "SCENE NAME: 03_Main" "Collapsible Manager -> New Game" "Collapsible Manager -> _currentGame: 1"
                "Collapsible Manager -> New Game" "Collapsible Manager -> _currentGame: 2" "Collapsible Manager -> Show collapsible")
expect_count("Collapsible Manager -> Show collapsible" 1)
execute_process(COMMAND ${APP} --print-prefs --data-dir ${DIR}/remote OUTPUT_VARIABLE prefs)
expect_contains("${prefs}" "878_iji843uu/(-,eo9o99ej-\tint\t2" "the stored preferences")

# 3. Documents of the wrong shape: a list and a text give the defaults with their failure line;
#    a member nested too deep and an unknown ANR action cost one warning each.
file(WRITE ${DIR}/bad.json [=[{"AdSettings": [60, 30], "CollapsibleSettings": "just text"}]=])
run(bad --autoplay --seconds 30 --remote-config ${DIR}/bad.json)
expect_count("ERROR retrieving json from RemoteConfig with key 'AdSettings': it is a list, not an object" 1)
expect_count("CollapsibleBannerManager: Error retrieving json from RemoteConfig with key 'CollapsibleSettings': not valid JSON" 1)
expect_in_order("[RemoteAdsConfigurationSetter] Time between fullscreen ads: 30" "Collapsible manager:\nstartingGame: 2"
                "SCENE NAME: 03_Main" "START ANIMATION!")

string(REPEAT "[" 100 open)
string(REPEAT "]" 100 close)
file(WRITE ${DIR}/deep.json "{\"AdSettings\": \"{\\\"TimeNoAds\\\": ${open}${close}, \\\"ActionWithANR\\\": 9, \\\"TimeMediumCPM\\\": 40}\",
 \"CollapsibleSettings\": {\"Frequency\": 2.5, \"StartingGame\": 99999999999}}")
run(deep --autoplay --seconds 30 --remote-config ${DIR}/deep.json)
expect_count("remote value 'AdSettings'" 2)
expect_count("key 'ActionWithANR' has an unknown value 9" 1)
expect_count("remote value 'CollapsibleSettings' key 'Frequency'" 1)
expect_count("remote value 'CollapsibleSettings' key 'StartingGame'" 1)
expect_in_order("[RemoteAdsConfigurationSetter] MediumCPM time. high-end: 40. low-end: 0" "Collapsible manager:\nstartingGame: 2\nfrequency: 2"
                "SCENE NAME: 03_Main" "START ANIMATION!")
