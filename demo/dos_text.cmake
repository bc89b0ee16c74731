# cmake -DINPUT=... -DOUTPUT=... -P dos_text.cmake
# A DOS text file from its UTF-8 source: code page 437, every line ended by
# carriage return and line feed, no Ctrl-Z.
execute_process(COMMAND iconv -f UTF-8 -t CP437 ${INPUT}
                OUTPUT_VARIABLE text RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${INPUT}: not convertible to code page 437")
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUTPUT} "${text}")
