# qx_sources(VAR DIR): every .cpp below DIR except program entries (*_main.cpp).
function(qx_sources var dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER found EXCLUDE REGEX "_main\\.cpp$")
  set(${var} ${found} PARENT_SCOPE)
endfunction()

# qx_include_dirs(VAR DIR): DIR and every folder below it that holds a header.
function(qx_include_dirs var dir)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${dir}/*.h)
  set(dirs ${dir})
  foreach(h ${headers})
    get_filename_component(d ${h} DIRECTORY)
    list(APPEND dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  set(${var} ${dirs} PARENT_SCOPE)
endfunction()

# The environment every test runs in: no display, no sound card, loopback only,
# and a registry file of the build's own.
set(QX_TEST_ENV
  "SDL_VIDEODRIVER=dummy"
  "SDL_AUDIODRIVER=dummy"
  "QX3_HEADLESS=1"
  "QX3_BROADCAST=127.255.255.255"
  "QX3_REGISTRY=${CMAKE_BINARY_DIR}/test_registry.ini"
  "QX_TEST_BUILD_DIR=${CMAKE_BINARY_DIR}"
  "QX_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
  "QX3_DATA=${CMAKE_BINARY_DIR}/install/data")
if(QX_SANITIZE)
  # lsan.supp names the libraries whose blocks, held to the end, are not
  # reported as leaks.
  list(APPEND QX_TEST_ENV "UBSAN_OPTIONS=print_stacktrace=1"
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0")
endif()

# The tests that run longest (a minute or more of a sanitized build on one
# core), started before all others and the longest first, so that they do
# not end the run alone.
set(QX_LONG_TESTS
  RetireSeason.ThreeSeasonsKeepTheStaffAndLeaveNoRecordOrphaned
  BelgiumSwedenSeasons.TwoSeasonsOfBothNationsWithASaveBetweenThem
  FranceSeasons.TwoSeasonsWithASaveBetweenThem
  SeasonRun.ASeededSeasonIsTheSameBitForBitOnASecondRun
  GermanySeasons.TwoSeasonsWithTheRegionalDivisionsAndASaveBetweenThem
  DenmarkSeasons.TwoSeasonsWithASaveBetweenThem
  ScotlandSeasons.TwoSeasonsWithASaveBetweenThem
  EnglandSeasons.TwoSeasonsWithTheConferenceAndASaveBetweenThem
  WalesSeasons.TwoSeasonsWithEnglandKeepTheEnglishLeagueClubsFixturesApart
  NetherlandsSeasons.TwoSeasonsWithASaveBetweenThem
  IrishSeasons.BothIrishNationsPlayTwoSeasonsWithASaveBetweenThem
  EnglandSeasons.TwoSeasonsWithoutTheConferenceLeagueAndASaveBetweenThem
  WalesSeasons.TwoSeasonsWithASaveBetweenThem
  SwedenSeasons.TwoSeasonsWithoutTheSecondDivisionAndASaveBetweenThem
  AustraliaSeasons.TwoSeasonsWithASaveInTheFinals
  TurkeyPolandSeasons.TwoSeasonsOfBothNationsWithASaveInTheSecond
  FinlandSeasons.TwoSeasonsWithASaveBetweenThem
  NorwaySeasons.TwoSeasonsWithASaveBetweenThem
  RussiaSeasons.TwoSeasonsWithTheCupAndASaveInTheSecond
  ItalySeasons.TwoSeasonsWithSerieC2AndASaveInTheSecond
  ItalySeasons.TwoSeasonsWithoutSerieC2AndASaveInTheSecond
  SpainSeasons.TwoSeasonsWithSegundaBAndASaveInTheSecond
  SpainSeasons.TwoSeasonsWithTheLowerDivisionAndASaveInTheSecond
  PortugalSeasons.TwoSeasonsWithTheThirdLevelAndASaveInTheSecond
  PortugalSeasons.TwoSeasonsWithoutTheThirdLevelAndASaveInTheSecond
  ArgentinaSeasons.TwoSeasonsWithASaveInTheSecond
  BrazilSeasons.TwoBrazilianYearsWithASaveInTheSecond
  CroatiaSeasons.TwoSeasonsWithTheSplitAndASaveInTheSecond
  GreeceSeasons.TwoSeasonsWithTheShrinkAndASaveInTheSecond
  JapanSeasons.TwoSeasonsWithTheStagesTheCupsAndASaveInTheSecond
  UnitedStatesSeasons.TwoSeasonsWithThePlayOffsTheAllStarMatchAndASaveInTheSecond
  InjurySeason.RandomInjuriesOnWeekdaysInjuredPlayersRestAndHistoriesGrow
  BanSeason.CardsBecomeBansThatAreServedAndToldToTheManager
  RecordsSeason.ASeasonLeavesItsHistoriesPointsStatisticsAndCareers
  FillInSeason.EveryMatchHasFullSidesAndARefereeAndAMidSeasonSavePlaysOnAlike
  SeasonRun.TheDailyPlayerUpdateKeepsItsBoundsAllSeason
  ClubRecordsSeason.ASeasonFillsTheSetsClosesThemAndTellsTheHumanClub
  NewsSeason.AHumanManagerAtAnEnglishClubGetsHisSeasonsNews
  GermanySeasons.ASeasonWithoutTheRegionalDivisions
  CompWalk.TheLeagueTheCupDrawHistoryAndRankingsOnTheShippedWorld
  CompWalk.EveryRunningCompetitionDrawsEachViewItOffers
  RecordsSeason.ASaveMidSeasonAndItsLoadPlayOnToTheSameBytes
  PlayWalk.NewGameWithEnglandToHisFirstMatchWithoutAnErrorBox
  RecordsSeason.AMidSeasonSaveLoadsBackToTheSameMembers
  SeededFingerprint.ANewGameAndItsFirstWeeksSaveTheRecordedBytes
  FullWorldMatchDay.OneSlotOfTheWorldsFixturesIsPlayedThroughTheRealCompetitions
  EditorWindow.FillingAndApplyingTheMiniWorldChangesOnlyWhatIsDocumented
  SetupWorld.QuickStartAndAutoSetupRunUnattendedOnTheShippedWorld
  FullWorldMatchDay.TheEnglishTablesAreTheSumsOfTheStoredMatchesFromTheEngine
  MiniWorldStores.TheNewGameMakesBothStoresAndASaveAndLoadBringThemBackByteForByte
  SeededFingerprint.SeededQuickResultsAndFullMatchesGiveTheRecordedFigures
  NewGame.SaveThenLoadGivesTheSameGameAndASecondSaveTheSameBytes
  PlayerUpdate.SeededSeasonOverTheMiniWorldIsRepeatable
  MakeLanguage.RefusesBadSourcesNamingTheLine)

# qx_precompile(TARGET HEADER...): the target's sources start from one
# precompiled copy of the headers that nearly all of them include. Only
# headers found through the include path are named, so the precompiled
# header and every object made with it are the same in a clone in another
# folder and come from the compiler cache there too.
set(QX_PCH_STD <algorithm> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <functional>
  <memory> <new> <string> <vector>)
function(qx_precompile target)
  target_precompile_headers(${target} PRIVATE ${ARGN})
  # ccache finds the precompiled header when it has to preprocess.
  target_compile_options(${target} PRIVATE -fpch-preprocess)
endfunction()

# qx_test_tree(NAME DIR LIBS...): one gtest program for a tree of test sources.
function(qx_test_tree name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  qx_include_dirs(test_incs ${dir})
  # The shared test fixtures of tests/support are found by name.
  target_include_directories(${name} PRIVATE ${test_incs} ${CMAKE_SOURCE_DIR}/tests/support)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_compile_definitions(${name} PRIVATE "QX_SOURCE_DIR=qx_test_folder(\"QX_SOURCE_DIR\")"
    "QX_BUILD_DIR=qx_test_folder(\"QX_TEST_BUILD_DIR\")")
  # Every test source starts with the test folders' helper (qx_test_paths.h),
  # part of the precompiled header with GoogleTest, GoogleMock and the
  # standard headers.
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  qx_precompile(${name} <gtest/gtest.h> <gmock/gmock.h> ${QX_PCH_STD} <filesystem> <fstream> <map>
    <set> <sstream> [["qx_test_paths.h"]])
  # CTest runs a process for each suite of the program (cmake/qx_test_suites.cmake
  # lists them when the program is newer than its list); the long tests run
  # on their own and start first, with room for a loaded machine.
  set(suites_include ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites_include.cmake)
  string(CONCAT suites_script
    "set(QX_SUITE_PROGRAM [==[$<TARGET_FILE:${name}>]==])\n"
    "set(QX_SUITE_NAME ${name})\n"
    "set(QX_SUITE_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])\n"
    "set(QX_SUITE_INCLUDE [==[${suites_include}]==])\n"
    "set(QX_SUITE_ENV [==[${QX_TEST_ENV}]==])\n"
    "set(QX_SUITE_LONG [==[${QX_LONG_TESTS}]==])\n"
    "include([==[${CMAKE_SOURCE_DIR}/cmake/qx_test_suites.cmake]==])\n")
  file(GENERATE OUTPUT ${suites_include} CONTENT "${suites_script}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${suites_include})
endfunction()
