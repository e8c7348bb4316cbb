# cmake -DINPUT=utf8.txt -DOUTPUT=out.gbk -P to_gbk.cmake
# UTF-8 text to GBK bytes: lines joined by CR LF, no trailing line end.
find_program(ICONV iconv REQUIRED)
file(READ "${INPUT}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REGEX REPLACE "\n+$" "" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${OUTPUT}.utf8" "${text}")
execute_process(COMMAND ${ICONV} -f UTF-8 -t GBK "${OUTPUT}.utf8"
  OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${INPUT} holds text that GBK cannot write")
endif()
