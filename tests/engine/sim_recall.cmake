# SPDX-FileCopyrightText: 2026 The Velmo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# velmo-sim recall: the stored last games of a slot as JSON and as text, from the folder given;
# a damaged file reads as no games; wrong arguments give one line of error.
function(run expect_rc)
  execute_process(COMMAND ${SIM} recall ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expect_rc)
    message(FATAL_ERROR "velmo-sim recall ${ARGN}: exit ${rc}, wanted ${expect_rc}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

set(dir "${WORK}/sim-recall")
file(REMOVE_RECURSE "${dir}")
file(MAKE_DIRECTORY "${dir}")
set(game [=[{"playedAt": "2026-12-12T21:04:05+01:00", "machinepay": 4, "linesPlayed": 25, "betPerLine": 1,
  "totalBet": 25, "stops": [21, 20, 16, 17, 18], "logoMorph": 1, "voids": 0,
  "lineWins": [{"line": 3, "symbol": "SYM7", "match": 4, "win": 50}], "scatters": 2, "scatterPay": 25,
  "gameWin": 75, "bankBefore": 5000, "bankAfter": 5050,
  "metersBefore": {"grand": 200000, "major": 20000, "minor": 2000},
  "metersAfter": {"grand": 200050, "major": 20030, "minor": 2020}}]=])
file(WRITE "${dir}/history-player2.json"
  "{\"format\": \"velmo-history\", \"version\": 1, \"slot\": 2, \"games\": [${game}, ${game}]}")
file(WRITE "${dir}/history-player3.json" "{\"format\": \"velmo-hist")

run(0 --slot 2 --format json --config "${dir}")
string(JSON count LENGTH "${out}" games)
string(JSON win GET "${out}" games 1 gameWin)
string(JSON symbol GET "${out}" games 0 lineWins 0 symbol)
if(NOT count EQUAL 2 OR NOT win EQUAL 75 OR NOT symbol STREQUAL "SYM7")
  message(FATAL_ERROR "recall --format json gave ${out}")
endif()

run(0 --slot 2 --config "${dir}")
foreach(line "Game 1 of 2" "Game 2 of 2" "12 Dec 2026 21:04" "Bet 25 × 1 = 25" "Win 75: line 3 — 4 × K; scatter 2"
             "Credit 5000 → 5050")
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "recall text lacks \"${line}\":\n${out}")
  endif()
endforeach()

run(0 --slot 3 --format json --config "${dir}")
string(JSON count LENGTH "${out}" games)
if(NOT count EQUAL 0)
  message(FATAL_ERROR "a damaged history gave ${out}")
endif()
run(0 --slot 4 --config "${dir}")
if(NOT out MATCHES "No games recorded for player slot 4")
  message(FATAL_ERROR "an empty slot gave ${out}")
endif()

# A game finished after a restart says so; a history written ahead of the record it goes with
# (a crash between the two) shows what the record committed.
string(REPLACE [=["gameWin": 75,]=] [=["gameWin": 75, "finishedAfterRestart": true,
  "gamble": {"stake": 75, "steps": [], "taken": 75, "endedByRestart": true},]=] restarted "${game}")
file(WRITE "${dir}/history-player5.json"
  "{\"format\": \"velmo-history\", \"version\": 1, \"slot\": 5, \"games\": [${restarted}, ${game}],
   \"savePoint\": 8, \"before\": [${restarted}]}")
foreach(committed 8 7)
  file(WRITE "${dir}/halvekslot.ini" "[player5]\nrecall=${committed}\n")
  run(0 --slot 5 --config "${dir}")
  string(FIND "${out}" "Game 1 of 1" one)
  if(NOT out MATCHES "Finished after a restart" OR NOT out MATCHES "Returned at the restart 75"
     OR (committed EQUAL 8 AND NOT one EQUAL -1) OR (committed EQUAL 7 AND one EQUAL -1))
    message(FATAL_ERROR "recall with save point ${committed} committed gave:\n${out}")
  endif()
endforeach()

foreach(bad "--slot 7" "--slot x" "--format xml" "--colour red" "--slot")
  separate_arguments(args UNIX_COMMAND "${bad}")
  run(2 ${args} --config "${dir}")
  string(REGEX MATCHALL "\n" lines "${err}")
  list(LENGTH lines n)
  if(NOT n EQUAL 1 OR NOT err MATCHES "^velmo-sim: ")
    message(FATAL_ERROR "'recall ${bad}' should give one line of error, gave: ${err}")
  endif()
endforeach()
