# SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DLUPDATE=... -DOPTIONS=... -DSOURCES=... -DCATALOGUE=... -DWORK=... -P CheckCatalogue.cmake
get_filename_component(name "${CATALOGUE}" NAME)
file(MAKE_DIRECTORY "${WORK}")
set(copy "${WORK}/${name}")
file(COPY_FILE "${CATALOGUE}" "${copy}")
execute_process(COMMAND "${LUPDATE}" ${OPTIONS} ${SOURCES} -ts "${copy}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${rc}):\n${out}\n${err}")
endif()
file(READ "${copy}" text)
# Each message on one line, to name the ones that are not done.
string(REPLACE "\n" " " text "${text}")
string(REPLACE "<message>" "\n<message>" text "${text}")
string(REPLACE "</message>" "</message>\n" text "${text}")
string(REGEX MATCHALL "<message>[^\n]*type=\"(unfinished|vanished|obsolete)\"[^\n]*</message>" bad "${text}")
if(bad)
    list(JOIN bad "\n" lines)
    message(FATAL_ERROR "${name} is not up to date with the sources (run the target update_translations, "
        "then translate what is new and drop what is gone):\n${lines}")
endif()
message(STATUS "${name}: every text translated")
