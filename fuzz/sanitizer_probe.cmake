# Not a fuzz target (its name does not end in _fuzz): `make fuzz` runs it first and expects it to die on its
# sanitizer report, so that fuzzing never prints a finding and carries on.
add_executable(sanitizer_probe ${CMAKE_SOURCE_DIR}/tests/sanitizer/sanitizer_probe.cpp)
