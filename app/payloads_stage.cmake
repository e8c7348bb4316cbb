# Copies one payload into the build tree for the resource compiler.
# -DINPUT=file -DOUTPUT=file -DREQUIRED=ON|OFF
# A report tool of the other Windows tree that is not built yet: with
# REQUIRED the build stops and says what to build first; without it an
# empty placeholder is staged (that Kestrix build then never runs a tool on
# that bitness, since an empty payload never passes the payload check).
if(EXISTS "${INPUT}")
  file(COPY_FILE "${INPUT}" "${OUTPUT}" ONLY_IF_DIFFERENT)
elseif(REQUIRED)
  message(FATAL_ERROR "Payload ${INPUT} is missing: build the report tool of that tree first "
                      "(scripts/build does), or set KX_TOOL32_EXE / KX_TOOL64_EXE.")
else()
  message(WARNING "Payload ${INPUT} is missing: embedding an empty placeholder instead.")
  file(WRITE "${OUTPUT}" "")
endif()
