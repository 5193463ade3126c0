# Runs one fuzzer for SECONDS on the seeds. New inputs go to WORK (in the build tree), never into the
# committed seeds; a crash, leak, hang or sanitizer report fails the run and leaves the input in WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/artifacts)
execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048 -max_len=8192
          -artifact_prefix=${WORK}/artifacts/ -print_final_stats=1
          ${WORK}/corpus ${SEEDS}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(GLOB found ${WORK}/artifacts/*)
  message(FATAL_ERROR "${FUZZER} failed (${result}); input: ${found}")
endif()
