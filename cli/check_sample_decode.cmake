# Decodes the shipped sample as the README shows it, from the source
# directory: `cmake -DDECODE=tavrik-decode -P check_sample_decode.cmake`.
# It must end with status 0 and nothing on standard error, and print the
# header, then the README's row of frame 1, then the other eleven frames.
execute_process(
  COMMAND ${DECODE} --csv samples/sample.kss
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}: ${err}")
endif()
if(NOT err STREQUAL "")
  message(FATAL_ERROR "standard error: ${err}")
endif()
string(REGEX MATCHALL "[^\r\n]+" rows "${out}")
list(LENGTH rows count)
if(NOT count EQUAL 13)  # the header and the sample's 12 frames
  message(FATAL_ERROR "${count} rows:\n${out}")
endif()
list(GET rows 1 first_frame)
set(expected "samples/sample.kss,1,2022-11-23T23:08:02.705Z,2022-11-23T23:08:00Z,154,3.587,895,2003,47.5,-2.551")
if(NOT first_frame STREQUAL expected)
  message(FATAL_ERROR "frame 1 is\n  ${first_frame}\nnot\n  ${expected}")
endif()
