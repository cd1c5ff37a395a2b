# A signing key for the sample's bundles, made once per build folder and never committed: rebuilding the tool
# must not change the key the packaged configuration trusts.
if(NOT EXISTS "${KEY}" OR NOT EXISTS "${PUBLIC_KEY}")
  get_filename_component(folder "${KEY}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  execute_process(COMMAND "${PACK}" keygen "${KEY}" --public-out "${PUBLIC_KEY}" OUTPUT_QUIET RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "orvane-pack keygen failed")
  endif()
endif()
