# SPDX-FileCopyrightText: 2026 The Velmo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The simulator's command line: a known draw, a seeded run that replays, and clear errors.
function(run expect_rc)
  execute_process(COMMAND ${SIM} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expect_rc)
    message(FATAL_ERROR "velmo-sim ${ARGN}: exit ${rc}, wanted ${expect_rc}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

run(0 eval --stops 21,20,16,17,18 --lines 1 --bet 20)
string(JSON win GET "${out}" gameWin)
string(JSON match GET "${out}" lineMatch 0)
string(JSON symbol GET "${out}" linePaySymbol 0)
string(JSON top GET "${out}" window 0 0)
if(NOT win EQUAL 30000 OR NOT match EQUAL 5 OR NOT symbol STREQUAL "SYM1" OR NOT top STREQUAL "SYM7")
  message(FATAL_ERROR "eval gave ${out}")
endif()

run(0 eval --stops 12,9,6,7,9)
string(JSON signature GET "${out}" scatterSignature)
if(NOT signature EQUAL 51)
  message(FATAL_ERROR "five scatters gave ${out}")
endif()

run(0 simulate --games 20000 --seed 3 --machinepay 3)
set(first "${out}")
run(0 simulate --games 20000 --seed 3 --machinepay 3)
if(NOT first STREQUAL out)
  message(FATAL_ERROR "a seeded simulation did not replay:\n${first}\n${out}")
endif()
string(JSON games GET "${out}" games)
string(JSON rtp GET "${out}" rtp)
if(NOT games EQUAL 20000 OR rtp LESS 0.3 OR rtp GREATER 3)
  message(FATAL_ERROR "simulate gave ${out}")
endif()

# Threads play independent streams, stream k from seed S+k: each replays as a run of its own.
run(0 simulate --games 40001 --seed 3 --threads 2 --machinepay 3)
string(JSON both GET "${out}" won)
string(JSON games GET "${out}" games)
run(0 simulate --games 20001 --seed 3 --machinepay 3)
string(JSON first GET "${out}" won)
run(0 simulate --games 20000 --seed 4 --machinepay 3)
string(JSON second GET "${out}" won)
math(EXPR sum "${first} + ${second}")
if(NOT games EQUAL 40001 OR NOT both EQUAL sum)
  message(FATAL_ERROR "two streams won ${both}, their replays ${first} + ${second}")
endif()

# The PAR sheet: one setting, or all three side by side; JSON with stable names, or a table.
run(0 par --machinepay 3 --lines 10 --bet 5 --format json)
string(JSON count LENGTH "${out}" sheets)
string(JSON pay GET "${out}" sheets 0 machinepay)
string(JSON total GET "${out}" sheets 0 totalBet)
string(JSON sources LENGTH "${out}" sheets 0 sources)
string(JSON grand GET "${out}" sheets 0 jackpots meters 0 name)
if(NOT count EQUAL 1 OR NOT pay EQUAL 3 OR NOT total EQUAL 50 OR NOT sources EQUAL 7 OR NOT grand STREQUAL "grand")
  message(FATAL_ERROR "par for one setting gave ${out}")
endif()
run(0 par --format json)
string(JSON count LENGTH "${out}" sheets)
string(JSON last GET "${out}" sheets 2 machinepay)
if(NOT count EQUAL 3 OR NOT last EQUAL 1)
  message(FATAL_ERROR "par for every setting gave ${out}")
endif()
run(0 par)
if(NOT out MATCHES "Total return" OR NOT out MATCHES "machinepay 4 +machinepay 3 +machinepay 1")
  message(FATAL_ERROR "par as a table gave ${out}")
endif()

# The features played through the table's own logic: every source, and a ledger that adds up.
run(0 simulate --features --games 3000 --seed 3)
string(JSON sources LENGTH "${out}" sources)
string(JSON errors GET "${out}" ledgerErrors)
if(NOT sources EQUAL 7 OR NOT errors EQUAL 0)
  message(FATAL_ERROR "simulate --features gave ${out}")
endif()

# Help for the program and for each command goes to stdout with success.
run(0 --help)
if(NOT out MATCHES "eval" OR NOT out MATCHES "simulate")
  message(FATAL_ERROR "--help should list the commands, gave: ${out}")
endif()
foreach(command eval par simulate)
  run(0 ${command} --help)
  if(NOT out MATCHES "velmo-sim ${command}" OR NOT out MATCHES "--lines")
    message(FATAL_ERROR "${command} --help gave: ${out}")
  endif()
endforeach()

foreach(bad "" "eval" "eval --stops 1,2,3" "eval --stops 0,1,1,1,1" "eval --stops 1,1,1,1,23"
            "eval --stops 1,1,1,1,1 --bet 4" "simulate --games x" "simulate --games 10 --machinepay 2"
            "frobnicate" "eval --stops 1,1,1,1,1 --colour red"
            "eval --stops" "eval --stops 1,1,1,1,1 stray" "simulate --games 10 --threads 0" "par --machinepay 2"
            "par --format xml" "par --lines 7")
  separate_arguments(args UNIX_COMMAND "${bad}")
  run(2 ${args})
  string(REGEX MATCHALL "\n" lines "${err}")
  list(LENGTH lines n)
  if(NOT n EQUAL 1 OR NOT err MATCHES "^velmo-sim: ")
    message(FATAL_ERROR "'${bad}' should give one line of error, gave: ${err}")
  endif()
endforeach()

# Seeded runs recorded once: a faster engine must print exactly the same thing.
function(golden expected)
  run(0 ${ARGN})
  string(STRIP "${out}" out)
  if(NOT out STREQUAL expected)
    message(FATAL_ERROR "velmo-sim ${ARGN} gave\n${out}\ninstead of\n${expected}")
  endif()
endfunction()
golden([=[{"freeSpinAwards":1585,"games":300000,"hitRate":0.14573333333333333,"jackpotTriggers":390,"rtp":0.8193633333333333,"voidsPerGame":0.043063333333333335,"wagered":300000,"won":245809}]=]
       simulate --games 300000 --seed 0 --lines 1 --bet 1)
golden([=[{"freeSpinAwards":4207,"games":200000,"hitRate":0.40104,"jackpotTriggers":263,"rtp":2.8060532,"voidsPerGame":0,"wagered":10000000,"won":28060532}]=]
       simulate --games 200000 --seed 5 --lines 25 --bet 2 --machinepay 1)
