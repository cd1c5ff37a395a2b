# Writes the sample's packaged configuration with the public half of the build's signing key as "updateKey".
file(READ "${PUBLIC_KEY}" UPDATE_KEY)
string(STRIP "${UPDATE_KEY}" UPDATE_KEY)
configure_file("${INPUT}" "${OUTPUT}" @ONLY)
