# Runs virelune-check with ARGS ("|"-separated) in WORKDIR; its standard output must equal the
# file EXPECTED and its exit status STATUS. A usage error must also print the usage on stderr,
# and standard error must match the regular expression STDERR when one is given.
# SCRATCH: a folder made afresh that becomes WORKDIR's parent, holding what a repository cannot
# keep: a FIFO, a folder and a device named like maps, a link leading out, a dangling link.
# STDOUT: a file standard output goes to instead (/dev/full: every write fails); the output is
# then not compared.
if(SCRATCH)
  file(REMOVE_RECURSE ${SCRATCH})
  set(here ${SCRATCH}/here)
  file(MAKE_DIRECTORY ${here}/folder.vrm)
  execute_process(COMMAND mkfifo ${here}/pipe.vrm RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "mkfifo failed")
  endif()
  file(COPY_FILE ${WORKDIR}/good.vrm ${SCRATCH}/above.vrm)
  file(CREATE_LINK ${WORKDIR}/extra.vrp ${here}/link-out.vrp SYMBOLIC)
  file(CREATE_LINK ${here}/nothing.vrm ${here}/dangling.vrm SYMBOLIC)
  file(CREATE_LINK /dev/null ${here}/device.vrm SYMBOLIC)
  set(WORKDIR ${here})
endif()
string(REPLACE "|" ";" args "${ARGS}")
if(STDOUT)
  execute_process(COMMAND ${TOOL} ${args}
    WORKING_DIRECTORY ${WORKDIR}
    OUTPUT_FILE ${STDOUT} ERROR_VARIABLE err RESULT_VARIABLE rc)
else()
  execute_process(COMMAND ${TOOL} ${args}
    WORKING_DIRECTORY ${WORKDIR}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
endif()
if(NOT rc STREQUAL STATUS)
  message(FATAL_ERROR "exit status ${rc}, expected ${STATUS}\n${out}${err}")
endif()
if(STATUS EQUAL 2 AND NOT err MATCHES "Utilisation : virelune-check")
  message(FATAL_ERROR "no usage line on stderr:\n${err}")
endif()
if(STDERR AND NOT err MATCHES "${STDERR}")
  message(FATAL_ERROR "stderr does not match \"${STDERR}\":\n${err}")
endif()
if(STDOUT)
  return()
endif()
file(READ ${EXPECTED} want)
# Any shortest solution will do: each "optimum: N SOLUTION" must have N moves (the checker has
# played it with the game's rules already), and the expected file shows it as <solution>.
string(REGEX MATCHALL "optimum: [0-9]+ [0-9A-Za-z]+" solved "${out}")
foreach(line IN LISTS solved)
  string(REGEX REPLACE "optimum: ([0-9]+) ([0-9A-Za-z]+)" "\\1;\\2" parts "${line}")
  list(GET parts 0 moves)
  list(GET parts 1 solution)
  string(LENGTH "${solution}" length)
  math(EXPR expected "2 * ${moves}")
  if(NOT length EQUAL expected)
    message(FATAL_ERROR "solution of the wrong length: ${line}")
  endif()
endforeach()
string(REGEX REPLACE "optimum: ([0-9]+) [0-9A-Za-z]+" "optimum: \\1 <solution>" out "${out}")
if(NOT out STREQUAL want)
  message(FATAL_ERROR "output differs from ${EXPECTED}:\n${out}")
endif()
