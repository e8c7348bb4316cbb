# Writes the SHA-256 of one payload as 64 hex digits, for the resource
# script; the file is left alone when the digest is unchanged.
# -DINPUT=file -DOUTPUT=file
file(SHA256 "${INPUT}" digest)
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL digest)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${digest}")
